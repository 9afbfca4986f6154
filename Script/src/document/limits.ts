import * as v from "valibot";

/**
 * The largest solution that the application opens, far beyond any home and within what it opens in well under a
 * second. Each count is checked where the document enters, before a single entry of its list is read, so a larger
 * document is refused at once and names what it holds too much of. Docs/SolutionFile.md gives the same table.
 */
export const MOST = {
    /** The characters of the document's text. */
    characters: 16 << 20,
    storeys: 32,
    /** Of the home, on all its storeys together; likewise widgets and rooms. */
    walls: 4000,
    widgets: 4000,
    rooms: 2000,
    /** Each wall, widget, room, floor and ceiling is painted once at most. */
    painted: 4000 + 4000 + 3 * 2000,
    /** In the whole outline, however deep; likewise templates, which are elements too, each built from its values. */
    elements: 2000,
    templates: 50,
    folders: 1000,
    /** Folders inside folders, the top one not counted. */
    depth: 16,
    materials: 2000,
    fittings: 8000,
    cameras: 500,
    keys: 2000,
    /**
     * What the mouldings of the outline sweep together: the points of each profile times the curves of its path. A
     * skirting of 20 points round ten rooms of eight corners each is 1,600.
     */
    sweep: 8192,
    /** The points of a widget, the slots of a painting, the parts of a template and the like. */
    parts: 256,
} as const;

const BEYOND = "a solution may hold";

export function tooMany(count: number, what: string, most: number): string {
    return `${count} ${what}, more than the ${most} that ${BEYOND}`;
}

export function deeperThanAllowed(what: string, most: number): string {
    return `${what} more than ${most} deep, deeper than ${BEYOND}`;
}

/** Whether a refusal's message says that the document is larger than a solution may be. */
export const isBeyondLimits = (message: string): boolean => message.endsWith(BEYOND);

/** A list of at most `most` entries; a longer one is refused before any entry is read. */
export function listOf<Item extends v.GenericSchema>(
    item: Item,
    most: number,
    what: string,
): v.GenericSchema<unknown, v.InferOutput<Item>[]> {
    return v.pipe(
        v.custom<unknown>(
            (value) => !Array.isArray(value) || value.length <= most,
            (issue) => tooMany((issue.input as unknown[]).length, what, most),
        ),
        v.array(item),
    );
}

/** A record of at most `most` keys, likewise. */
export function recordOf<Item extends v.GenericSchema>(
    item: Item,
    most: number,
    what: string,
): v.GenericSchema<unknown, Record<string, v.InferOutput<Item>>> {
    const keysOf = (value: unknown) => (typeof value === "object" && value !== null ? Object.keys(value).length : 0);
    return v.pipe(
        v.custom<unknown>(
            (value) => keysOf(value) <= most,
            (issue) => tooMany(keysOf(issue.input), what, most),
        ),
        v.record(v.string(), item),
    );
}

/**
 * Refuses, before its entries are read, a value whose lists hold more than their most together: `count` finds the
 * lists, of any shape, and what is not a list counts for nothing, as the schema after it refuses it.
 */
export function atMost(totals: readonly Total[]): v.GenericSchema<unknown, unknown> {
    let message = "";
    return v.custom<unknown>(
        (value) => {
            for (const { what, most, lists } of totals) {
                let count = 0;
                for (const list of lists(value)) count += Array.isArray(list) ? list.length : 0;
                if (count > most) {
                    message = tooMany(count, what, most);
                    return false;
                }
            }
            return true;
        },
        () => message,
    );
}

export interface Total {
    readonly what: string;
    readonly most: number;
    readonly lists: (value: unknown) => unknown[];
}

/** The members of a plain object, or nothing. */
export function membersOf(value: unknown): Record<string, unknown> {
    return typeof value === "object" && value !== null && !Array.isArray(value)
        ? (value as Record<string, unknown>)
        : {};
}

/** The entries of a list, or nothing. */
export function entriesOf(value: unknown): unknown[] {
    return Array.isArray(value) ? value : [];
}
