// A promise that resolves in a task of its own: work split into such
// steps never holds a slow phone's page for long.
/** @type {() => Promise<void>} */
export const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));
