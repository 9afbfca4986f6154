// The engine passes each element of a spread argument on its stack, and a list of some hundred thousand overflows it
// and ends the application: `f(...list)` is never written, and the bundle is refused if it holds one. These do the
// same in a loop.

/** Adds the items at the end of the list, and gives the list. */
export function pushAll<T>(list: T[], items: readonly T[]): T[] {
    for (let itemIndex = 0; itemIndex < items.length; itemIndex++) {
        const item = items[itemIndex];
        list.push(item);
    }
    return list;
}

/** The smallest and the largest of the numbers; infinities for none. */
export function extent(numbers: readonly number[]): { min: number; max: number } {
    let min = Infinity;
    let max = -Infinity;
    for (let numberIndex = 0; numberIndex < numbers.length; numberIndex++) {
        const number = numbers[numberIndex];
        if (number < min) min = number;
        if (number > max) max = number;
    }
    return { min, max };
}

/** The bounds of the points, without a list of each coordinate; infinities for none. */
export function boxOf(points: readonly { readonly x: number; readonly y: number }[]): {
    minX: number;
    maxX: number;
    minY: number;
    maxY: number;
} {
    let minX = Infinity;
    let maxX = -Infinity;
    let minY = Infinity;
    let maxY = -Infinity;
    for (let place = 0; place < points.length; place++) {
        const { x, y } = points[place];
        if (x < minX) minX = x;
        if (x > maxX) maxX = x;
        if (y < minY) minY = y;
        if (y > maxY) maxY = y;
    }
    return { minX, maxX, minY, maxY };
}
