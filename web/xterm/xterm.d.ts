// The terminal widget's types, where the built site puts its module
// (xterm/xterm.js beside the page's scripts): the modules import it from
// there, and tsc reads its package's own types in its place.
export * from '@xterm/xterm';
