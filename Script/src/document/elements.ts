import * as v from "valibot";
import { IdMap } from "./idMap";
import { jsonBeyondLimits, readJson } from "./json";
import { deeperThanAllowed, entriesOf, listOf, membersOf, MOST, recordOf, tooMany } from "./limits";
import { Color, Finite, Id, isModest, Matrix, nearlyEqual, Whole, withFastPath } from "./values";

export const LIGHT_SHAPES = ["point", "rect", "spot"] as const;

export const LightValues = v.object({
    Intensity: Finite,
    LightColor: Color,
    Temperature: Finite,
    AttenuationRadius: Finite,
    IndirectLightingIntensity: Finite,
    SpecularScale: Finite,
    CastShadows: v.boolean(),
    SourceRadius: Finite,
    SoftSourceRadius: Finite,
    SourceLength: Finite,
    SourceWidth: Finite,
    SourceHeight: Finite,
    BarnDoorAngle: Finite,
    BarnDoorLength: Finite,
    InnerConeAngle: Finite,
    OuterConeAngle: Finite,
});
export type LightValues = v.InferOutput<typeof LightValues>;

/** What each shape of light uses; the others keep what they were loaded with, since a light cannot hold them. */
const SHAPE_VALUES: Record<(typeof LIGHT_SHAPES)[number], readonly (keyof LightValues)[]> = {
    point: ["SourceLength", "SourceRadius", "SoftSourceRadius"],
    rect: ["SourceWidth", "SourceHeight", "BarnDoorAngle", "BarnDoorLength", "AttenuationRadius"],
    spot: ["OuterConeAngle", "InnerConeAngle", "SourceLength", "SourceRadius", "SoftSourceRadius", "AttenuationRadius"],
};
const EVERY_LIGHT_VALUES: readonly (keyof LightValues)[] = [
    "Intensity",
    "LightColor",
    "Temperature",
    "IndirectLightingIntensity",
    "SpecularScale",
    "CastShadows",
];

/** What an element is, apart from where it stands and how it looks in the outline. */
const Content = v.variant("kind", [
    v.object({ kind: v.literal("library"), path: v.string() }),
    v.object({ kind: v.literal("light"), shape: v.picklist(LIGHT_SHAPES), values: LightValues }),
    v.object({ kind: v.literal("sketch"), data: listOf(v.string(), MOST.parts, "texts of a sketch") }),
    v.object({ kind: v.literal("import"), data: listOf(v.string(), MOST.parts, "texts of an import") }),
    /** A moulding: its profile and its path, from which it is swept anew. */
    v.object({ kind: v.literal("line"), data: listOf(v.string(), MOST.parts, "texts of a moulding") }),
    /** Rebuilt from its module and values where `frame` puts it; each part keeps its id and its paint. */
    v.object({
        kind: v.literal("template"),
        module: v.string(),
        values: recordOf(Finite, MOST.parts, "values of a template"),
        parts: listOf(
            v.object({ id: Id, materials: listOf(Whole, MOST.parts, "slots of a part") }),
            MOST.parts,
            "parts of a template",
        ),
        frame: Matrix,
    }),
]);
export type Content = v.InferOutput<typeof Content>;

const Element = v.object({
    id: Id,
    name: v.string(),
    hidden: v.boolean(),
    frozen: v.boolean(),
    matrix: Matrix,
    materials: listOf(Whole, MOST.parts, "slots of an element"),
    content: Content,
});
export type Element = v.InferOutput<typeof Element>;

const isWhole = (value: unknown, least = -0x80000000): value is number =>
    typeof value === "number" && Number.isInteger(value) && value >= least && value <= 0x7fffffff;

/** A list of at most `most` items that each pass `is`, copied; or nothing. */
function plainList<Item>(input: unknown, most: number, is: (item: unknown) => item is Item): Item[] | undefined {
    if (!Array.isArray(input) || input.length > most) return undefined;
    for (const item of input) if (!is(item)) return undefined;
    return input.slice() as Item[];
}

const isText = (value: unknown): value is string => typeof value === "string";

/** In the schema's order, which is the order that they are saved in. */
const LIGHT_KEYS = Object.keys(LightValues.entries) as (keyof LightValues)[];

function plainLightValues(input: unknown): LightValues | undefined {
    if (typeof input !== "object" || input === null) return undefined;
    const values = input as Record<string, unknown>;
    const out: Record<string, unknown> = {};
    for (const key of LIGHT_KEYS) {
        const value = values[key];
        if (key === "LightColor") {
            if (typeof value !== "object" || value === null) return undefined;
            const { R, G, B, A } = value as Record<string, unknown>;
            if (!isModest(R) || !isModest(G) || !isModest(B) || !isModest(A)) return undefined;
            out[key] = { R, G, B, A };
        } else if (key === "CastShadows") {
            if (typeof value !== "boolean") return undefined;
            out[key] = value;
        } else {
            if (!isModest(value)) return undefined;
            out[key] = value;
        }
    }
    return out as LightValues;
}

function plainContent(input: unknown): Content | undefined {
    if (typeof input !== "object" || input === null) return undefined;
    const content = input as Record<string, unknown>;
    switch (content.kind) {
        case "library":
            return typeof content.path === "string" ? { kind: "library", path: content.path } : undefined;
        case "sketch":
        case "import":
        case "line": {
            const data = plainList(content.data, MOST.parts, isText);
            return data ? { kind: content.kind, data } : undefined;
        }
        case "light": {
            const shape = content.shape;
            if (!(LIGHT_SHAPES as readonly unknown[]).includes(shape)) return undefined;
            const values = plainLightValues(content.values);
            return values ? { kind: "light", shape: shape as (typeof LIGHT_SHAPES)[number], values } : undefined;
        }
        default:
            // Templates, and whatever is wrong, go through the schema.
            return undefined;
    }
}

/**
 * The same check of an element as `Element`, written out: the schema's steps for each of the numbers of 2,000
 * elements were a good part of opening a full solution. Whatever this does not pass goes through `Element`, which
 * names the fault.
 */
function plainElement(input: unknown): Element | undefined {
    if (typeof input !== "object" || input === null) return undefined;
    const { id, name, hidden, frozen, matrix, materials, content } = input as Record<string, unknown>;
    if (!isWhole(id, 1) || typeof name !== "string" || typeof hidden !== "boolean" || typeof frozen !== "boolean")
        return undefined;
    if (!Array.isArray(matrix) || matrix.length !== 16 || !matrix.every(isModest)) return undefined;
    const slots = plainList(materials, MOST.parts, isWhole);
    const what = plainContent(content);
    if (!slots || !what) return undefined;
    return { id, name, hidden, frozen, matrix, materials: slots, content: what };
}

export interface Folder {
    name: string;
    folded: boolean;
    folders: Folder[];
    elements: Element[];
}

const Folder: v.GenericSchema<unknown, Folder> = v.object({
    name: v.string(),
    folded: v.boolean(),
    folders: v.array(v.lazy(() => Folder)),
    elements: v.array(withFastPath(Element, plainElement)),
});

export function emptyFolder(name = "", folded = false): Folder {
    return { name, folded, folders: [], elements: [] };
}

/**
 * The folders and elements of the whole tree, and how deep it goes, are counted before any of it is read, without
 * a call for each level: a tree too deep for the schema's own descent is refused as one too deep for the outline.
 */
function outlineExcess(top: unknown): string | undefined {
    let folders = 0;
    let elements = 0;
    let templates = 0;
    let sweep = 0;
    const open: { folder: unknown; depth: number }[] = [{ folder: top, depth: 0 }];
    for (let next = open.pop(); next; next = open.pop()) {
        const members = membersOf(next.folder);
        const inFolder = entriesOf(members.elements);
        elements += inFolder.length;
        if (elements > MOST.elements) return tooMany(elements, "elements", MOST.elements);
        for (const element of inFolder) {
            const content = membersOf(membersOf(element).content);
            if (content.kind === "template") templates++;
            if (content.kind === "line") {
                const unreadable = entriesOf(content.data)
                    .map(textBeyondLimits)
                    .find((beyond) => beyond);
                if (unreadable !== undefined) return unreadable;
                sweep += sweepOf(content.data);
            }
        }
        if (templates > MOST.templates) return tooMany(templates, "templates", MOST.templates);
        if (sweep > MOST.sweep) return tooMany(sweep, "points swept by mouldings", MOST.sweep);
        const inside = entriesOf(members.folders);
        if (inside.length === 0) continue;
        if (next.depth >= MOST.depth) return deeperThanAllowed("folders", MOST.depth);
        folders += inside.length;
        if (folders > MOST.folders) return tooMany(folders, "folders", MOST.folders);
        for (const folder of inside) open.push({ folder, depth: next.depth + 1 });
    }
    return undefined;
}

/** Why a moulding's text could not be read, whose lists are longer or deeper than any text may hold. */
function textBeyondLimits(text: unknown): string | undefined {
    return typeof text === "string" ? jsonBeyondLimits(text) : undefined;
}

/** The points of a moulding's profile times the curves of its path, as its two texts give them; 0 for no moulding. */
function sweepOf(data: unknown): number {
    const [profile, path] = entriesOf(data);
    if (typeof profile !== "string" || typeof path !== "string") return 0;
    try {
        return entriesOf(membersOf(readJson(profile)).points).length * entriesOf(readJson(path)).length;
    } catch {
        return 0;
    }
}

export const StoredOutline = v.optional(
    v.pipe(
        v.custom<unknown>(
            (top) => outlineExcess(top) === undefined,
            (issue) => outlineExcess(issue.input) ?? "",
        ),
        Folder,
    ),
    emptyFolder(),
);

/** Something in the outline: the key of the folder that holds it, and its place among its own kind there. */
export interface Placed<Item> {
    readonly item: Item;
    readonly key: string;
    readonly parentKey: string;
    readonly index: number;
}

export const TOP_KEY = "";

/** The tree as two lists, parents first. The keys are made up here and hold until the next load. */
export function flatten(top: Folder): { folders: Placed<Folder>[]; elements: Placed<Element>[] } {
    const folders: Placed<Folder>[] = [];
    const elements: Placed<Element>[] = [];
    const visit = (parent: Folder, parentKey: string) => {
        parent.elements.forEach((item, index) => elements.push({ item, key: `element-${item.id}`, parentKey, index }));
        parent.folders.forEach((item, index) => {
            const key = `folder-${folders.length}`;
            folders.push({ item, key, parentKey, index });
            visit(item, key);
        });
    };
    visit(top, TOP_KEY);
    return { folders, elements };
}

/** One row of the outline as it is now. A folder's row comes before the rows inside it. */
export type Row = { parentKey: string } & ({ key: string; folder: Folder } | { element: Element });

/**
 * The scene knows where elements stand and what they are, so saving reads it. This keeps only what the scene cannot
 * tell: the elements that could not be built, and the exact numbers that the others were loaded with.
 */
export class Elements {
    private loaded = new IdMap<Element>();
    private missing: Placed<Element>[] = [];

    /** An element that was not built, such as an import whose file is gone, keeps its place for a better day. */
    load(elements: Placed<Element>[], builtIds: Pick<IdMap<boolean>, "has">): void {
        this.loaded = new IdMap(elements.map(({ item }) => [item.id, item] as const));
        this.missing = elements.filter(({ item }) => !builtIds.has(item.id));
    }

    save(rows: readonly Row[]): Folder {
        const top = emptyFolder();
        const folders = new IdMap<Folder, string>([[TOP_KEY, top]]);
        const folderAt = (key: string) => folders.get(key) ?? top;
        for (const row of rows) {
            if ("element" in row) {
                folderAt(row.parentKey).elements.push(this.withoutNoise(row.element));
            } else {
                folderAt(row.parentKey).folders.push(row.folder);
                folders.set(row.key, row.folder);
            }
        }
        for (const { item, parentKey, index } of this.missing) folderAt(parentKey).elements.splice(index, 0, item);
        return top;
    }

    /** An element that has not changed is saved with the very numbers that it was loaded with. */
    private withoutNoise(element: Element): Element {
        const loaded = this.loaded.get(element.id);
        if (!loaded) return element;
        const matrix = nearlyEqual(loaded.matrix, element.matrix) ? loaded.matrix : element.matrix;
        const { content } = element;
        if (content.kind === "template" && loaded.content.kind === "template") {
            const frame = nearlyEqual(loaded.content.frame, content.frame) ? loaded.content.frame : content.frame;
            return { ...element, matrix, content: { ...content, frame } };
        }
        if (content.kind !== "light" || loaded.content.kind !== "light" || loaded.content.shape !== content.shape)
            return { ...element, matrix };
        return { ...element, matrix, content: { ...content, values: lightValuesOf(content, loaded.content.values) } };
    }
}

/** The native side keeps light values in single precision, so a value that reads back the same is the loaded one. */
function lightValuesOf(live: Extract<Content, { kind: "light" }>, loaded: LightValues): LightValues {
    const values = { ...loaded };
    const sameInSingle = (a: unknown, b: unknown): boolean =>
        typeof a === "number" && typeof b === "number"
            ? Math.fround(a) === Math.fround(b)
            : typeof a === "object" && a !== null && typeof b === "object" && b !== null
              ? Object.keys(a).every((key) => sameInSingle((a as never)[key], (b as never)[key]))
              : a === b;
    for (const key of [...EVERY_LIGHT_VALUES, ...SHAPE_VALUES[live.shape]])
        if (!sameInSingle(live.values[key], loaded[key])) (values as Record<string, unknown>)[key] = live.values[key];
    return values;
}
