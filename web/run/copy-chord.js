// Ctrl-C (or Ctrl-Shift-C) while text is selected in a terminal copies it,
// as Windows consoles do; without a selection it reaches the program.
export const isCopyChord = (event) => event.type === 'keydown' && event.ctrlKey && !event.altKey &&
  !event.metaKey && event.key.toLowerCase() === 'c';

// The terminal's selection to the clipboard; where the browser has no
// clipboard for the page (a page from a file, an older browser), the copy
// event, which the widget answers with its selection.
export function copySelection(terminal) {
  const text = terminal.getSelection();
  const byCommand = () => document.execCommand('copy');
  if (navigator.clipboard?.writeText) navigator.clipboard.writeText(text).catch(byCommand);
  else byCommand();
}
