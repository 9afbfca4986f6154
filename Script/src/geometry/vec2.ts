/** A point or direction in the plan, in centimetres. "Left" of a direction (x, y) is (-y, x). */
export interface Vec2 {
    readonly x: number;
    readonly y: number;
}

export const add = (a: Vec2, b: Vec2): Vec2 => ({ x: a.x + b.x, y: a.y + b.y });
export const subtract = (a: Vec2, b: Vec2): Vec2 => ({ x: a.x - b.x, y: a.y - b.y });
export const scale = (a: Vec2, factor: number): Vec2 => ({ x: a.x * factor, y: a.y * factor });
/** The point reached from `from` by `amount` times `direction`. */
export const step = (from: Vec2, direction: Vec2, amount: number): Vec2 => ({
    x: from.x + direction.x * amount,
    y: from.y + direction.y * amount,
});
export const midpoint = (a: Vec2, b: Vec2): Vec2 => ({ x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 });
export const leftOf = (direction: Vec2): Vec2 => ({ x: -direction.y, y: direction.x });
export const dot = (a: Vec2, b: Vec2): number => a.x * b.x + a.y * b.y;
export const cross = (a: Vec2, b: Vec2): number => a.x * b.y - a.y * b.x;

export function distance(a: Vec2, b: Vec2): number {
    const x = b.x - a.x;
    const y = b.y - a.y;
    return Math.sqrt(x * x + y * y);
}

export function isNear(a: Vec2, b: Vec2, tolerance: number): boolean {
    return Math.abs(a.x - b.x) <= tolerance && Math.abs(a.y - b.y) <= tolerance;
}

/** The unit direction from one point to another; along x when they are the same. */
export function directionTo(from: Vec2, to: Vec2): Vec2 {
    const length = distance(from, to);
    return length > 0 ? { x: (to.x - from.x) / length, y: (to.y - from.y) / length } : { x: 1, y: 0 };
}

/** How many times its direction each line must go from its point to meet the other; nothing for parallel lines. */
export function meetLines(a: Vec2, alongA: Vec2, b: Vec2, alongB: Vec2): { a: number; b: number } | undefined {
    const turn = cross(alongA, alongB);
    if (Math.abs(turn) < 1e-9) return undefined;
    const between = subtract(b, a);
    return { a: cross(between, alongB) / turn, b: cross(between, alongA) / turn };
}

/** Where two segments cross or touch. */
export function meetSegments(a0: Vec2, a1: Vec2, b0: Vec2, b1: Vec2): Vec2 | undefined {
    const alongA = subtract(a1, a0);
    const at = meetLines(a0, alongA, b0, subtract(b1, b0));
    return at && at.a >= 0 && at.a <= 1 && at.b >= 0 && at.b <= 1 ? step(a0, alongA, at.a) : undefined;
}

export const clamp = (value: number, low: number, high: number): number => Math.min(Math.max(value, low), high);
