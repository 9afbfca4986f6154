import { MeshBuilder, type Mesh } from "../geometry/meshBuilder";
import type { Ring } from "../geometry/polygon";
import { pushAll } from "../geometry/lists";

// Parametric furniture. Each kind is a table of parameters and a function from their values to the template's parts.
// Lengths are centimetres. A part is one piece of the template in its own space, with the floor at z 0 and the middle
// of its footprint at the origin. A piece of furniture has its back at the least y and its front towards +y, as the
// wall snap expects: it sets the face of the least y against a wall. The cabinets below are drawn looking at their
// fronts, towards -y, and turned half round as their parts are made.

export interface Parameter {
    readonly key: string;
    /** As the property page shows it. */
    readonly name: string;
    readonly value: number;
    readonly min: number;
    readonly max: number;
    /** A count, such as of doors or shelves. */
    readonly isWhole?: boolean;
}

export type Values = Readonly<Record<string, number>>;

/** One child of the template: a separately painted piece. */
export interface Part {
    readonly name: string;
    readonly mesh: Mesh;
}

/** The tag of every part of a kind that hangs from the ceiling: placed over a floor, it goes to the ceiling above. */
export const HUNG_TAG = "HungFromCeiling";

export interface TemplateKind {
    readonly key: string;
    readonly parameters: readonly Parameter[];
    /** Its parts hang from the ceiling, at their elevation above the floor below. */
    readonly isHung?: boolean;
    /** Always the same number of parts in the same order, so that each keeps its id and its paint. */
    build(values: Values): Part[];
}

/** Takes a value within its parameter's range, and the default for one that is missing or no number. */
export function valuesOf(kind: TemplateKind, given: Readonly<Record<string, unknown>>): Record<string, number> {
    const values: Record<string, number> = {};
    for (const { key, value, min, max, isWhole } of kind.parameters) {
        const raw = given[key];
        const number = typeof raw === "number" && Number.isFinite(raw) ? raw : value;
        const rounded = isWhole ? Math.round(number) : Math.round(number * 100) / 100;
        values[key] = Math.min(max, Math.max(min, rounded));
    }
    return values;
}

/** An axis-aligned block from one corner to the other. */
interface Block {
    readonly low: readonly [number, number, number];
    readonly high: readonly [number, number, number];
}

function block(x0: number, y0: number, z0: number, x1: number, y1: number, z1: number): Block {
    return {
        low: [Math.min(x0, x1), Math.min(y0, y1), Math.min(z0, z1)],
        high: [Math.max(x0, x1), Math.max(y0, y1), Math.max(z0, z1)],
    };
}

/** A solid between two heights. Its rings go with the outside of the solid on their left: clockwise, and holes the other way. */
function addPrism(builder: MeshBuilder, outsideOnTheLeft: Ring, holes: Ring[], bottom: number, top: number): void {
    if (top - bottom <= 0) return;
    const rings = [outsideOnTheLeft, ...holes];
    for (const ring of rings)
        for (let index = 0; index < ring.length; index++)
            builder.flatUpright(ring[index], ring[(index + 1) % ring.length], bottom, top, 0);
    const polygon = { outer: outsideOnTheLeft, holes };
    builder.level(polygon, top, 1, 0);
    builder.level(polygon, bottom, -1, 0);
}

/** Clockwise seen from above, which puts the outside on the left of each side. */
function rectangle(x0: number, y0: number, x1: number, y1: number): Ring {
    return [
        { x: x0, y: y0 },
        { x: x0, y: y1 },
        { x: x1, y: y1 },
        { x: x1, y: y0 },
    ];
}

function blocksMesh(blocks: readonly Block[]): Mesh {
    const builder = new MeshBuilder();
    for (const { low, high } of blocks)
        if (high[0] - low[0] > 0 && high[1] - low[1] > 0)
            addPrism(builder, rectangle(low[0], low[1], high[0], high[1]), [], low[2], high[2]);
    return builder.mesh;
}

/** Lengths of a cabinet: a carcass of boards round an open front, standing on a recessed plinth. */
interface Carcass {
    readonly width: number;
    readonly depth: number;
    readonly height: number;
    readonly board: number;
    readonly plinth: number;
}

/** Sides, bottom, top, back and plinth. The front lies at y = -depth / 2. */
function carcassBlocks({ width, depth, height, board, plinth }: Carcass, withTop = true): Block[] {
    const x = width / 2;
    const y = depth / 2;
    const back = Math.min(board, 1);
    const blocks = [
        block(-x, -y, 0, -x + board, y, height),
        block(x - board, -y, 0, x, y, height),
        block(-x + board, -y, plinth, x - board, y, plinth + board),
        block(-x + board, y - back, plinth + board, x - board, y, height - (withTop ? board : 0)),
        block(-x + board, -y + 5, 0, x - board, -y + 5 + board, plinth),
    ];
    if (withTop) blocks.push(block(-x + board, -y, height - board, x - board, y, height));
    return blocks;
}

/** The leaves of a front split into equal parts across, with a small gap round each; each leaf spans z0 to z1. */
function leaves(width: number, count: number, z0: number, z1: number, frontY: number, thickness: number): Block[] {
    const gap = 0.3;
    const each = width / count;
    const blocks: Block[] = [];
    for (let index = 0; index < count; index++) {
        const x0 = -width / 2 + index * each + gap;
        blocks.push(block(x0, frontY - thickness, z0 + gap, x0 + each - 2 * gap, frontY, z1 - gap));
    }
    return blocks;
}

/** Upright bar handles at the inner edges of the leaves, or across the middle of each. */
function handles(width: number, count: number, z: number, length: number, frontY: number, upright: boolean): Block[] {
    const each = width / count;
    const standOff = 2.5;
    const bar = 1.2;
    const [across, up] = upright ? [bar, length] : [length, bar];
    const blocks: Block[] = [];
    for (let index = 0; index < count; index++) {
        const left = -width / 2 + index * each;
        const middle = left + each / 2;
        const x = !upright || count === 1 ? middle : index % 2 === 0 ? left + each - 4 : left + 4;
        const y = frontY - standOff;
        blocks.push(block(x - across / 2, y, z - up / 2, x + across / 2, y + bar, z + up / 2));
    }
    return blocks;
}

/** The block turned half round about the vertical through the origin. */
function turned({ low, high }: Block): Block {
    return { low: [-high[0], -high[1], low[2]], high: [-low[0], -low[1], high[2]] };
}

/** A separately painted piece of a cabinet made of blocks, drawn with its front towards -y and turned to +y. */
function part(name: string, blocks: readonly Block[]): Part {
    return { name, mesh: blocksMesh(blocks.map(turned)) };
}

const FRONT = 1.8;

const wardrobe: TemplateKind = {
    key: "wardrobe",
    parameters: [
        { key: "width", name: "宽度", value: 160, min: 40, max: 400 },
        { key: "depth", name: "深度", value: 60, min: 30, max: 90 },
        { key: "height", name: "高度", value: 220, min: 80, max: 300 },
        { key: "doors", name: "门数", value: 4, min: 1, max: 8, isWhole: true },
        { key: "board", name: "板厚", value: 1.8, min: 1, max: 5 },
        { key: "plinth", name: "踢脚高度", value: 8, min: 0, max: 20 },
    ],
    build({ width, depth, height, doors, board, plinth }) {
        const carcass = { width, depth, height, board, plinth };
        const inside = { x: width / 2 - board, y: depth / 2 };
        const shelfZ = height - 40;
        const rail = block(-inside.x, -1, shelfZ - 8, inside.x, 1, shelfZ - 6);
        const body = [
            ...carcassBlocks(carcass),
            block(-inside.x, -inside.y, shelfZ, inside.x, inside.y - 1, shelfZ + board),
            rail,
        ];
        const frontY = -depth / 2;
        return [
            part("柜体", body),
            part("门板", leaves(width, doors, plinth, height, frontY, FRONT)),
            part("拉手", handles(width, doors, plinth + (height - plinth) / 2, 40, frontY - FRONT, true)),
        ];
    },
};

const baseCabinet: TemplateKind = {
    key: "baseCabinet",
    parameters: [
        { key: "width", name: "宽度", value: 80, min: 30, max: 300 },
        { key: "depth", name: "深度", value: 56, min: 30, max: 80 },
        { key: "height", name: "高度", value: 86, min: 50, max: 110 },
        { key: "doors", name: "门数", value: 2, min: 1, max: 6, isWhole: true },
        { key: "drawer", name: "抽屉高度", value: 16, min: 0, max: 40 },
        { key: "worktop", name: "台面厚度", value: 4, min: 1, max: 10 },
        { key: "overhang", name: "台面出沿", value: 2, min: 0, max: 10 },
        { key: "plinth", name: "踢脚高度", value: 10, min: 0, max: 20 },
    ],
    build({ width, depth, height, doors, drawer, worktop, overhang, plinth }) {
        const board = 1.8;
        const body = Math.max(height - worktop, plinth + 2 * board + 1);
        const frontY = -depth / 2;
        const drawerTop = body;
        const drawerBottom = drawer > 0 ? Math.max(drawerTop - drawer, plinth + board) : drawerTop;
        const fronts = leaves(width, doors, plinth, drawerBottom, frontY, FRONT);
        if (drawer > 0) pushAll(fronts, leaves(width, 1, drawerBottom, drawerTop, frontY, FRONT));
        const pulls = handles(width, doors, drawerBottom - 8, 12, frontY - FRONT, true);
        if (drawer > 0)
            pushAll(
                pulls,
                handles(width, 1, (drawerBottom + drawerTop) / 2, Math.min(30, width / 2), frontY - FRONT, false),
            );
        const top = block(-width / 2, frontY - FRONT - overhang, body, width / 2, depth / 2, body + worktop);
        return [
            part("柜体", carcassBlocks({ width, depth, height: body, board, plinth }, false)),
            part("门板", fronts),
            part("台面", [top]),
            part("拉手", pulls),
        ];
    },
};

const bookshelf: TemplateKind = {
    key: "bookshelf",
    parameters: [
        { key: "width", name: "宽度", value: 90, min: 30, max: 300 },
        { key: "depth", name: "深度", value: 30, min: 15, max: 60 },
        { key: "height", name: "高度", value: 200, min: 40, max: 300 },
        { key: "shelves", name: "层数", value: 5, min: 1, max: 12, isWhole: true },
        { key: "board", name: "板厚", value: 2, min: 1, max: 5 },
    ],
    build({ width, depth, height, shelves, board }) {
        const x = width / 2;
        const y = depth / 2;
        const frame = [block(-x, -y, 0, -x + board, y, height), block(x - board, -y, 0, x, y, height)];
        // The bottom board and the top board are shelves too, with equal spaces between all of them.
        const space = (height - board) / shelves;
        for (let index = 0; index <= shelves; index++) {
            const z = index * space;
            frame.push(block(-x + board, -y, z, x - board, y - 1, z + board));
        }
        return [part("框架", frame), part("背板", [block(-x + board, y - 1, 0, x - board, y, height)])];
    },
};

const ceiling: TemplateKind = {
    key: "ceiling",
    isHung: true,
    parameters: [
        { key: "width", name: "宽度", value: 300, min: 60, max: 1200 },
        { key: "depth", name: "长度", value: 400, min: 60, max: 1200 },
        { key: "elevation", name: "离地高度", value: 270, min: 180, max: 600 },
        { key: "drop", name: "吊顶厚度", value: 20, min: 5, max: 60 },
        { key: "border", name: "边宽", value: 45, min: 10, max: 200 },
        { key: "step", name: "叠级高度", value: 8, min: 0, max: 30 },
    ],
    build({ width, depth, elevation, drop, border, step }) {
        // A tray round the room's edge that hangs from the ceiling, and under its outer half a second, lower tier.
        const x = width / 2;
        const y = depth / 2;
        const rim = Math.min(border, x - 1, y - 1);
        const bottom = elevation - drop;
        const tray = new MeshBuilder();
        addPrism(
            tray,
            rectangle(-x, -y, x, y),
            [counterClockwise(-x + rim, -y + rim, x - rim, y - rim)],
            bottom,
            elevation,
        );
        const tier = new MeshBuilder();
        const half = rim / 2;
        const inner = counterClockwise(-x + half, -y + half, x - half, y - half);
        addPrism(tier, rectangle(-x, -y, x, y), [inner], bottom - step, bottom);
        return [
            { name: "吊顶", mesh: tray.mesh },
            { name: "叠级", mesh: tier.mesh },
        ];
    },
};

function counterClockwise(x0: number, y0: number, x1: number, y1: number): Ring {
    return rectangle(x0, y0, x1, y1).slice().reverse();
}

export const TEMPLATE_KINDS: readonly TemplateKind[] = [wardrobe, baseCabinet, bookshelf, ceiling];

export function kindOf(key: string): TemplateKind | undefined {
    return TEMPLATE_KINDS.find((kind) => kind.key === key);
}
