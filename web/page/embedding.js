// Whether the page is shown inside another one: in a frame (a course page,
// a learning platform), or asked to be with `embed` among the fragment's
// `&`-separated keys (`#embed`). Embedded, the page drops its heading and
// introduction and takes no focus when it loads: the page around it keeps
// its place and its keys.
export function isEmbedded() {
  return window.self !== window.top || new URLSearchParams(location.hash.slice(1)).has('embed');
}
