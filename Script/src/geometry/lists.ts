// The engine passes each element of a spread argument on its stack, and a list of some hundred thousand overflows it
// and ends the application: `f(...list)` is never written, and the bundle is refused if it holds one. These do the
// same in a loop.

/** Adds the items at the end of the list, and gives the list. */
export function pushAll<T>(list: T[], items: readonly T[]): T[] {
    for (const item of items) list.push(item);
    return list;
}

/** The smallest and the largest of the numbers; infinities for none. */
export function extent(numbers: readonly number[]): { min: number; max: number } {
    let min = Infinity;
    let max = -Infinity;
    for (const number of numbers) {
        if (number < min) min = number;
        if (number > max) max = number;
    }
    return { min, max };
}
