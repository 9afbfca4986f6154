import * as v from "valibot";

/**
 * The largest solution that the application opens, far beyond any home: the editor draws plans of more than 3,000
 * walls. Each count is checked where the document enters, before a single entry of its list is read, so a larger
 * document is refused at once and names what it holds too much of. Docs/SolutionFile.md gives the same table, and
 * how long the largest documents take to open.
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
    /**
     * What the plan's build compares and cuts, on all storeys together: the pairs of walls whose bodies' bounds meet,
     * and the pieces that the walls make once cut where they cross or where one ends on another. A home of 1,000 rooms
     * has about 9,000 such pairs and 4,000 pieces; a grid of 200 walls across 200 others, within the bound of walls,
     * would make 80,400 pieces and 39,601 rooms.
     */
    nearWalls: 40000,
    wallPieces: 8000,
    /** The points of a widget, the slots of a painting, the parts of a template and the like. */
    parts: 256,
    /**
     * Any list or object of any text that the script reads as JSON, the document and the texts inside it, members that
     * the application does not know included; and the entries of the lists and objects that hold one another, counted
     * together up to the entry being read. The engine's reader keeps each entry of every list that it is reading on
     * its stack: a list of a million entries overflowed it, and one of 200,000 did not.
     */
    entries: 131072,
    /** Lists and objects inside each other, in any such text: the deepest outline nests about 40. */
    nesting: 64,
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

/** What a count names, as the designer reads it: `{n}` is the count and `{m}` the most. */
const IN_CHINESE: Readonly<Record<string, string>> = {
    walls: "方案有 {n} 面墙，最多只能有 {m} 面",
    widgets: "方案有 {n} 个门窗与结构，最多只能有 {m} 个",
    rooms: "方案有 {n} 个房间，最多只能有 {m} 个",
    storeys: "方案有 {n} 个楼层，最多只能有 {m} 个",
    paintings: "方案有 {n} 处表面材质，最多只能有 {m} 处",
    "points in a widget": "一个门窗与结构有 {n} 个点，最多只能有 {m} 个",
    "walls of a widget": "一个门窗与结构落在 {n} 面墙上，最多只能落在 {m} 面上",
    "depths of a widget": "一个门窗与结构有 {n} 个进深，最多只能有 {m} 个",
    "sides of a room": "一个房间有 {n} 条边，最多只能有 {m} 条",
    "slots of a painting": "一处表面有 {n} 个材质，最多只能有 {m} 个",
    "keys of the film": "视频有 {n} 个关键帧，最多只能有 {m} 个",
    "texts of a sketch": "一个模型的数据有 {n} 段，最多只能有 {m} 段",
    "texts of an import": "一个导入模型的数据有 {n} 段，最多只能有 {m} 段",
    "texts of a moulding": "一条线条的数据有 {n} 段，最多只能有 {m} 段",
    "values of a template": "一个模板有 {n} 个参数，最多只能有 {m} 个",
    "parts of a template": "一个模板有 {n} 个部件，最多只能有 {m} 个",
    "slots of a part": "模板的一个部件有 {n} 个材质，最多只能有 {m} 个",
    "slots of an element": "一个模型有 {n} 个材质，最多只能有 {m} 个",
    elements: "方案有 {n} 个模型，最多只能有 {m} 个",
    templates: "方案有 {n} 个模板，最多只能有 {m} 个",
    "points swept by mouldings": "方案的线条共有 {n} 个截面点，最多只能有 {m} 个",
    folders: "方案有 {n} 个文件夹，最多只能有 {m} 个",
    materials: "方案有 {n} 种材质，最多只能有 {m} 种",
    fittings: "方案的门窗换了 {n} 个模型，最多只能换 {m} 个",
    cameras: "方案有 {n} 个相机，最多只能有 {m} 个",
    "pairs of walls near each other": "方案有 {n} 对相互挨着的墙，最多只能有 {m} 对",
    "wall pieces": "方案的墙在交叉处断成 {n} 段，最多只能有 {m} 段",
    "entries in one list": "方案的一个列表有 {n} 项，最多只能有 {m} 项",
    "entries in lists inside one another": "方案层层相套的列表共有 {n} 项，最多只能有 {m} 项",
};

/**
 * A refusal for a document beyond the bounds in the designer's words, without the place in the document: the logs
 * keep the English message with its place.
 */
export function beyondLimitsInChinese(message: string): string {
    const many = /(\d+) ([a-z ]+), more than the (\d+) that a solution may hold$/.exec(message);
    const template = many && IN_CHINESE[many[2]];
    if (many && template) return template.replace("{n}", many[1]).replace("{m}", many[3]);
    const deep = /([a-z ]+) more than (\d+) deep, deeper than a solution may hold$/.exec(message);
    if (deep && deep[1].endsWith("folders")) return `方案的文件夹嵌套超过 ${deep[2]} 层`;
    if (deep && deep[1] === "lists") return `方案的列表嵌套超过 ${deep[2]} 层`;
    return "方案超出了可以打开的大小";
}

/** What the editor tells the designer when a step would take the solution past a bound: `{m}` is the most. */
const FULL_IN_CHINESE: Readonly<Record<string, string>> = {
    storeys: "一个方案最多只能有 {m} 个楼层，无法再添加",
    walls: "一个方案最多只能有 {m} 面墙，无法再添加",
    widgets: "一个方案最多只能有 {m} 个门窗与结构，无法再添加",
    rooms: "一个方案最多只能有 {m} 个房间，这一步会围出更多，没有做",
    "wall pieces": "方案的墙在交叉处最多只能断成 {m} 段，这一步会断成更多，没有做",
    "pairs of walls near each other": "方案最多只能有 {m} 对相互挨着的墙，这一步会有更多，没有做",
};

/** A refusal of a step in the designer's words; the logs keep the English message with the count. */
export function fullInChinese(message: string): string {
    const many = /(\d+) ([a-z ]+), more than the (\d+) that a solution may hold$/.exec(message);
    const template = many && FULL_IN_CHINESE[many[2]];
    return many && template ? template.replace("{m}", many[3]) : "方案已达到可以保存的大小，这一步没有做";
}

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
