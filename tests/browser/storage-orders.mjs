// The two storage orders as the questions' tests reckon them, apart from
// the page's own code: an array's places, fastest first, and the step of
// each subscript that an order of places gives.

export const ORDERS = {
  row: (rank) => [...Array(rank).keys()].reverse(),
  column: (rank) => [...Array(rank).keys()],
};

// The step of each subscript of an array of `extents` stored with its
// places varying in `order`, fastest first.
export function stepsAlong(extents, order) {
  const steps = [];
  let step = 1;
  for (const place of order) {
    steps[place] = step;
    step *= extents[place];
  }
  return steps;
}

// The byte at `subscripts`, for these steps.
export const byteAt = (steps, subscripts) => subscripts.reduce((sum, subscript, place) => sum + subscript * steps[place], 0);
