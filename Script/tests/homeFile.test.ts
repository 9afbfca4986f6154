import assert from "node:assert/strict";
import { test } from "node:test";
import { connectHome, flatGeometry, type HomeChannel } from "../src/channels/home";
import { connectViewpoint } from "../src/channels/views";
import { Ids } from "../src/document/ids";
import { readDescription } from "../src/document/materialDescription";
import { Materials, NO_MATERIAL } from "../src/document/materials";
import { SolutionFile } from "../src/document/solutionFile";
import { byId, type Wall, type Widget } from "../src/home/plan/plan";
import { recordOf } from "../src/home/widgetRecords";
import { findRooms } from "../src/home/plan/rooms";
import { MOST } from "../src/document/limits";
import { Storey, Storeys } from "../src/home/storeys";
import { EInputWorkType, type ResourceGeometry, type ResourceLibrary } from "../src/native/api";
import { camera } from "./fakeScene";
import { box, wall, wallRecord, widget } from "./home/drawing";

type NotingChannel = HomeChannel & {
    walls: number[];
    floors: number[][];
    scene: ResourceGeometry[];
    fittings: ResourceLibrary[];
    guide: { X: number; Y: number }[][];
};

/** A home channel that notes the walls, the storeys' floors and the 3D home that it is handed. */
function homeChannel(): NotingChannel {
    const walls: number[] = [];
    const floors: number[][] = [];
    const scene: ResourceGeometry[] = [];
    const fittings: ResourceLibrary[] = [];
    const guide: { X: number; Y: number }[][] = [];
    return {
        walls,
        floors,
        scene,
        fittings,
        guide,
        SetEditWall: (wall: { ID?: number }) => void walls.push(wall.ID!),
        SetEditRoom: () => {},
        SetEditWidget: () => {},
        SetEditBracing: () => {},
        SetEditOver: () => {},
        SetLowerGuide: (outlines: { Hole: { X: number; Y: number }[] }[]) =>
            void guide.splice(0, guide.length, ...outlines.map(({ Hole }) => Hole)),
        InitLayer: (list: number[]) => void floors.push(list),
        AddToScene: (geometries: ResourceGeometry[], libraries: ResourceLibrary[]) => {
            scene.push(...geometries);
            fittings.push(...libraries);
        },
        SetLayerRoomCache: () => {},
    } as unknown as NotingChannel;
}

/** A room of 400 by 300, corner by corner. */
const ROOM_CORNERS = [
    [0, 0],
    [400, 0],
    [400, 300],
    [0, 300],
] as const;

/** Builds the 3D home anew, slice after slice, as native code asks for it between frames. */
function buildScene(home: NotingChannel): void {
    home.scene.length = 0;
    home.fittings.length = 0;
    home.OnDoBuildScene!(false);
    while (home.OnBuildSceneSlice!());
}

/** A solution of the home and the view, as the application connects them. */
function solution() {
    const ids = new Ids();
    const storeys = new Storeys();
    const materials = new Materials(ids);
    const home = homeChannel();
    const view = {
        GetWorkType: () => EInputWorkType.Scene,
        GetCharacterCamera: () => camera({}),
        InitCharacterCamera: () => {},
    };
    const file = new SolutionFile(ids, [connectHome(home, ids, materials, storeys), connectViewpoint(view)]);
    return { ids, storeys, materials, home, file };
}

/** Two storeys and a cellar: a room with a bay window on the ground, a smaller one above, nothing below. */
function drawnHome() {
    const drawn = solution();
    const { ids, storeys } = drawn;
    const newId = () => ids.next();
    const ground = box(0, 0, 400, 300).map((wall) => ({ ...wall, id: newId() }));
    const bay = {
        ...widget("UTable", ground.slice(0, 1), [
            [100, 0],
            [300, 0],
        ]),
        id: newId(),
    };
    const upper = box(0, 0, 200, 300).map((wall) => ({ ...wall, id: newId() }));
    const plan = (walls: Wall[], widgets: Widget[] = []) => {
        const partial = { walls, widgets, rooms: [] };
        return { ...partial, rooms: findRooms(partial, newId).map(({ room }) => ({ ...room, name: "客厅" })) };
    };
    storeys.all.splice(0, 1, new Storey(300, plan(ground, [bay])), new Storey(280, plan(upper)));
    storeys.add(-1, 250);
    return drawn;
}

test("a home comes back storey by storey, and saving it again gives the same text", () => {
    const saved = drawnHome().file.save();
    const opened = solution();
    opened.file.open(saved);
    assert.equal(opened.file.save(), saved);

    const { storeys } = opened;
    assert.deepEqual(
        storeys.all.map(({ height, committed }) => [height, committed.walls.length, committed.rooms.length]),
        [
            [250, 0, 0],
            [300, 4, 1],
            [280, 4, 1],
        ],
    );
    assert.equal(storeys.lowestLevel, -1);
    assert.equal(storeys.floorZ(storeys.at(1)!), 340);
    const [bay] = storeys.at(0)!.committed.widgets;
    assert.deepEqual([bay!.kind, bay!.points.length, bay!.depths], ["UTable", 2, [60]]);
    assert.equal(storeys.at(0)!.committed.rooms[0]!.name, "客厅");
});

test("a home saved again unchanged gives the same text, and once changed is checked and written again", () => {
    const drawn = drawnHome();
    const first = drawn.file.save();
    assert.equal(drawn.file.save(), first);

    drawn.home.OnUpdateLayerHeight!(0, 0, 300, 333);
    const raised = solution();
    raised.file.open(drawn.file.save());
    assert.deepEqual(
        raised.storeys.all.map(({ height }) => height),
        [250, 333, 280],
    );

    drawn.materials.paint(drawn.storeys.at(0)!.committed.walls[0].id, [7]);
    assert.match(drawn.file.save(), /"slots":\[7\]/);

    const ground = drawn.storeys.at(0)!;
    const [first_wall] = ground.committed.walls;
    ground.committed = {
        ...ground.committed,
        walls: [...ground.committed.walls, { ...first_wall, id: 999, thickness: -1 }],
    };
    assert.throws(() => drawn.file.save(), /home\.storeys\.1\.walls\.4\.thickness/);
});

test("the plan that is shown after opening is the opened one, and the last solution's undo steps are gone", () => {
    const saved = drawnHome().file.save();
    const opened = solution();
    opened.home.OnAddHomeStack!(0, { value: "" });
    opened.file.open(saved);
    assert.equal(opened.home.OnUndoHomeStack!(), false);
    opened.home.OnSetEditLayer!(1);
    assert.equal(opened.home.walls.length, 4);
    assert.deepEqual(
        opened.home.walls,
        opened.storeys.at(1)!.plan.walls.map(({ id }) => id),
    );
});

test("each storey is drawn over the walls of the one below it, and the lowest over nothing", () => {
    const opened = solution();
    opened.file.open(drawnHome().file.save());
    const { home } = opened;
    const reach = () => {
        const points = home.guide.flat();
        return [Math.min(...points.map(({ X }) => X)), Math.max(...points.map(({ X }) => X))];
    };
    home.OnSetEditLayer!(1);
    assert.equal(home.guide.length, 4);
    // The ground floor is 400 wide; the walls' outlines reach past its axes by half their thickness.
    const [left, right] = reach();
    assert.ok(left < 0 && left > -20 && right > 400 && right < 420, `${left} ${right}`);
    home.OnSetEditLayer!(0);
    assert.equal(home.guide.length, 0, "the cellar has no walls");
    home.OnSetEditLayer!(-1);
    assert.equal(home.guide.length, 0);
});

test("the editor gets the opened storeys, and what it changes in them is saved", () => {
    const opened = solution();
    opened.file.open(drawnHome().file.save());
    assert.deepEqual(opened.home.floors, [[-290, 0, 340, 660]]);

    const { home } = opened;
    home.OnUpdateLayerHeight!(0, 0, 300, 320.5);
    home.OnUpdateLayerHeight!(999, 999, 270, 500);
    home.OnRemoveLayer!(-290, 250);
    home.OnRemoveLayer!(-290, 250);
    const reopened = solution();
    reopened.file.open(opened.file.save());
    assert.deepEqual(reopened.home.floors, [[0, 360, 680]]);
    assert.deepEqual(
        reopened.storeys.all.map(({ height, committed }) => [height, committed.walls.length]),
        [
            [320.5, 4],
            [280, 4],
        ],
    );

    const started = solution();
    started.file.startNew();
    assert.deepEqual(started.home.floors, [[0, 310]]);
});

test("a storey removed in the editor leaves a home that can be saved, with a ground storey", () => {
    const cases: [string, number[], [number, number][]][] = [
        [
            "the ground below an upper storey",
            [0],
            [
                [250, 0],
                [280, 4],
            ],
        ],
        [
            "the ground and then the upper storey",
            [0, 0],
            [
                [250, 0],
                [270, 0],
            ],
        ],
        ["every storey", [-290, 0, 0], [[270, 0]]],
    ];
    for (const [name, floors, left] of cases) {
        const { home, file } = drawnHome();
        for (const floorZ of floors) home.OnRemoveLayer!(floorZ, 0);
        const reopened = solution();
        reopened.file.open(file.save());
        const { storeys } = reopened;
        assert.deepEqual(
            storeys.all.map(({ height, committed }) => [height, committed.walls.length]),
            left,
            name,
        );
        assert.equal(storeys.lowestLevel, left.length === 1 ? 0 : -1, name);
    }
});

test("a wall that is still being drawn is not saved", () => {
    const drawn = drawnHome();
    const ground = drawn.storeys.at(0)!;
    ground.plan = { ...ground.plan, walls: [] };
    const opened = solution();
    opened.file.open(drawn.file.save());
    assert.equal(opened.storeys.at(0)!.committed.walls.length, 4);
});

test("a damaged home is refused whole, and the open one stays", () => {
    const damages: [RegExp, (home: any) => void][] = [
        [/home.storeys.1.widgets.0.kind/, (home) => (home.storeys[1].widgets[0].kind = "Gate")],
        [/home.storeys.1.walls.0.thickness/, (home) => (home.storeys[1].walls[0].thickness = -1)],
        [/walls.0.id/, (home) => (home.storeys[1].walls[0].id = 0)],
        [/walls.0.id/, (home) => (home.storeys[1].walls[0].id = 1.5)],
        [/walls.0.isArc/, (home) => (home.storeys[1].walls[0].isArc = 1)],
        [/walls.0.start/, (home) => (home.storeys[1].walls[0].start = null)],
        [/walls.0.end.x/, (home) => (home.storeys[1].walls[0].end.x = "5")],
        [/walls.0.bulge/, (home) => (home.storeys[1].walls[0].bulge = 150)],
        [/walls.0.thickness/, (home) => delete home.storeys[1].walls[0].thickness],
        [/is not its own/, (home) => (home.storeys[2].walls[0].id = home.storeys[1].walls[0].id)],
        [/is not its own/, (home) => (home.storeys[2].rooms[0].floorId = home.storeys[1].rooms[0].ceilingId)],
        [/no ground storey/, (home) => (home.lowestLevel = -3)],
    ];
    const text = drawnHome().file.save();
    const open = solution();
    open.file.open(text);
    for (const [message, damage] of damages) {
        const document = JSON.parse(text);
        damage(document.home);
        assert.throws(() => open.file.open(JSON.stringify(document)), message);
    }
    assert.equal(open.file.save(), text);
    // What a wall holds beyond its members is not kept.
    const document = JSON.parse(text);
    document.home.storeys[1].walls[0] = { colour: "red", ...document.home.storeys[1].walls[0], note: 1 };
    open.file.open(JSON.stringify(document));
    assert.equal(open.file.save(), text);
});

test("numbers beyond the reach of a home are refused as the solution opens, before any geometry is made", () => {
    const FAR = 1e308;
    const arc = (home: any) => ((home.storeys[1].walls[0].isArc = true), home.storeys[1].walls[0]);
    const damages: [RegExp, (home: any) => void][] = [
        [/walls.0.bulge/, (home) => (arc(home).bulge = 1e300)],
        [/walls.0.bulge/, (home) => (arc(home).bulge = -1e300)],
        [/walls.0.start.x/, (home) => (home.storeys[1].walls[0].start.x = FAR)],
        [/walls.0.end.y/, (home) => (home.storeys[1].walls[0].end.y = -FAR)],
        [/walls.0.thickness/, (home) => (home.storeys[1].walls[0].thickness = 1e300)],
        [/storeys.1.height/, (home) => (home.storeys[1].height = FAR)],
        [/widgets.0.points.0.x/, (home) => (home.storeys[1].widgets[0].points[0].x = -FAR)],
        [/widgets.0.depths/, (home) => (home.storeys[1].widgets[0].depths = [FAR])],
        [/widgets.0.elevation/, (home) => (home.storeys[1].widgets[0].elevation = FAR)],
    ];
    const text = drawnHome().file.save();
    const open = solution();
    open.file.open(text);
    for (const [message, damage] of damages) {
        const document = JSON.parse(text);
        damage(document.home);
        assert.throws(() => open.file.open(JSON.stringify(document)), message);
    }
    assert.equal(open.file.save(), text);
});

/** As many walls across as along, a metre apart, each crossing all of the others. */
function crossingGrid(count: number): Wall[] {
    const length = 100 * count;
    const across = Array.from({ length: count }, (_, n) => wall([-50, 100 * n], [length, 100 * n], { thickness: 12 }));
    const along = Array.from({ length: count }, (_, n) => wall([100 * n, -50], [100 * n, length], { thickness: 12 }));
    return [...across, ...along];
}

test("a home with more of anything than a solution may hold is refused at once, naming the count and the most", () => {
    const many = <T>(count: number, entry: T): T[] => Array.from({ length: count }, () => entry);
    const ground = (home: any) => home.storeys[1];
    const cases: [RegExp, (home: any) => void][] = [
        [
            /92001027 characters, more than the 16777216/,
            (home) => (ground(home).walls = many(1e6, ground(home).walls[0])),
        ],
        [/home: 100004 walls, more than the 4000/, (home) => (ground(home).walls = many(1e5, ground(home).walls[0]))],
        // Together the storeys hold too many, though each holds few enough.
        [
            /home: 4002 walls, more than the 4000/,
            (home) => home.storeys.forEach((storey: any) => (storey.walls = many(1334, storey.walls[0]))),
        ],
        [
            /home: 4001 widgets, more than the 4000/,
            (home) => (ground(home).widgets = many(4001, ground(home).widgets[0])),
        ],
        [/home: 2002 rooms, more than the 2000/, (home) => (ground(home).rooms = many(2001, ground(home).rooms[0]))],
        [/home: 33 storeys, more than the 32/, (home) => (home.storeys = many(33, ground(home)))],
        [/paint: 14001 paintings/, (home) => (home.paint = many(14001, { id: 1, slots: [] }))],
        [/points: 257 points in a widget/, (home) => (ground(home).widgets[0].points = many(257, { x: 0, y: 0 }))],
        [/sides: 8001 sides of a room/, (home) => (ground(home).rooms[0].sides = many(8001, 1))],
        // Within the bound of walls, but beyond what the plan's build may make of them.
        [/home: 8002 wall pieces, more than the 8000/, (home) => (ground(home).walls = crossingGrid(200))],
        [
            /home: 40001 pairs of walls near each other, more than the 40000/,
            (home) =>
                (ground(home).walls = Array.from({ length: 1000 }, (_, n) => wall([30 * n, 0], [30 * n + 2e4, 2e4]))),
        ],
        // Each storey within the bound, but not all of them together.
        [
            /home: 9840 wall pieces, more than the 8000/,
            (home) => home.storeys.forEach((storey: any) => (storey.walls = crossingGrid(40))),
        ],
    ];
    const text = drawnHome().file.save();
    const open = solution();
    open.file.open(text);
    for (const [message, change] of cases) {
        const document = JSON.parse(text);
        change(document.home);
        assert.throws(() => open.file.open(JSON.stringify(document)), message);
        // The designer is told the count and the most, in words of the designer's own.
        const reason = open.file.refusal(JSON.stringify(document)) ?? "";
        assert.match(reason, /^方案(有 \d+ 个字符|超出了可以打开的大小：)[^A-Za-z]+$/, reason);
    }
    assert.equal(open.file.save(), text);
});

test("a home of the most walls that a solution holds opens, with its rooms", () => {
    const drawn = solution();
    const rooms = MOST.walls / 4;
    const walls: Wall[] = [];
    // Rooms in a row that do not touch, so that each is found by its own four walls.
    for (let place = 0; place < rooms; place++)
        walls.push(...box(place * 500, 0, place * 500 + 400, 300).map((wall) => ({ ...wall, id: drawn.ids.next() })));
    const partial = { walls, widgets: [], rooms: [] };
    drawn.storeys.all.splice(
        0,
        1,
        new Storey(280, {
            ...partial,
            rooms: findRooms(partial, drawn.ids.next.bind(drawn.ids)).map(({ room }) => room),
        }),
    );
    const text = drawn.file.save();
    const opened = solution();
    opened.file.open(text);
    assert.deepEqual(
        [opened.storeys.at(0)!.committed.walls.length, opened.storeys.at(0)!.committed.rooms.length],
        [MOST.walls, rooms],
    );
});

/** A solution opened from storeys of these walls and widgets, with the rooms that the walls make, and its text. */
function openedWith(plans: { walls: Wall[]; widgets?: Widget[] }[]) {
    const drawn = solution();
    const newId = () => drawn.ids.next();
    const storeyOf = ({ walls, widgets = [] }: (typeof plans)[number]) => {
        const partial = {
            walls: walls.map((each) => ({ ...each, id: newId() })),
            widgets: widgets.map((each) => ({ ...each, id: newId() })),
            rooms: [],
        };
        return new Storey(280, { ...partial, rooms: findRooms(partial, newId).map(({ room }) => room) });
    };
    drawn.storeys.all.splice(0, 1, ...plans.map(storeyOf));
    const text = drawn.file.save();
    const opened = solution();
    opened.file.open(text);
    return { ...opened, text };
}

/** Rooms in a row that do not touch, each of its own four walls. */
const roomsApart = (count: number, y = 0): Wall[] =>
    Array.from({ length: count }, (_, place) => box(place * 500, y, place * 500 + 400, y + 300)).flat();

test("an edit that would take the home past a bound is no step: the plan, the undo steps and the save stay", () => {
    const pillar = (x: number): Widget =>
        widget(
            "Pillar",
            [],
            [
                [x, 1000],
                [x + 40, 1000],
                [x + 40, 1040],
                [x, 1040],
            ],
        );
    // Two long walls that 1,599 others cross make 7,997 pieces, and parallel walls side by side as many pairs.
    const ladder = (count: number): Wall[] => [
        wall([-50, 0], [10 * count + 50, 0], { thickness: 4 }),
        wall([-50, 400], [10 * count + 50, 400], { thickness: 4 }),
        ...Array.from({ length: count }, (_, n) => wall([10 * n, -50], [10 * n, 450], { thickness: 4 })),
    ];
    const slanted = (count: number): Wall[] =>
        Array.from({ length: count }, (_, n) => wall([30 * n, 0], [30 * n + 2e4, 2e4], { thickness: 4 }));
    const wallAt = (x: number) => [wallRecord(0, [x, -50], [x, 450])];
    const cases: [what: string, plans: { walls: Wall[]; widgets?: Widget[] }[], level: number, edit: Edit][] = [
        ["walls", [{ walls: roomsApart(MOST.walls / 4) }], 0, { walls: [wallRecord(0, [0, -500], [400, -500])] }],
        [
            "walls of all storeys together",
            [{ walls: [...roomsApart(MOST.walls / 4 - 1), wall([0, -500], [400, -500])] }, { walls: [] }],
            1,
            { walls: ROOM_CORNERS.map((corner, place) => wallRecord(0, corner, ROOM_CORNERS[(place + 1) % 4])) },
        ],
        [
            "widgets",
            [{ walls: [], widgets: Array.from({ length: MOST.widgets }, (_, n) => pillar(100 * n)) }],
            0,
            { widgets: [pillar(-100)] },
        ],
        // A grid of 45 walls across 46 others encloses 44 by 45 rooms; a wall where the 46 end would make 2,025.
        ["rooms", [{ walls: gridOf(45, 46) }], 0, { walls: [wallRecord(0, [-50, 4500], [4550, 4500])] }],
        ["wall pieces", [{ walls: ladder(1599) }], 0, { walls: wallAt(-5) }],
        [
            "pairs of walls near each other",
            [{ walls: slanted(283) }],
            0,
            { walls: [wallRecord(0, [-30, 0], [2e4 - 30, 2e4])] },
        ],
    ];
    const told: Record<string, RegExp> = {
        walls: /^一个方案最多只能有 4000 面墙，无法再添加$/,
        "walls of all storeys together": /^一个方案最多只能有 4000 面墙，无法再添加$/,
        widgets: /^一个方案最多只能有 4000 个门窗与结构，无法再添加$/,
        rooms: /^一个方案最多只能有 2000 个房间/,
        "wall pieces": /^方案的墙在交叉处最多只能断成 8000 段/,
        "pairs of walls near each other": /^方案最多只能有 40000 对相互挨着的墙/,
    };
    for (const [what, plans, level, edit] of cases) {
        const { home, storeys, file, text } = openedWith(plans);
        home.OnSetEditLayer!(level);
        const storey = storeys.at(level)!;
        const before = storey.committed;
        const refusal = { value: "" };
        if (edit.walls) home.OnDoWorkWall!({ value: edit.walls }, { value: [] }, 0);
        for (const each of edit.widgets ?? []) {
            const record = { ...recordOf(each, 0, {}, flatGeometry([], [])), ID: 0, bChange: false };
            home.OnDoWorkWidget!({ value: [record] }, 0);
        }
        home.OnAddHomeStack!(level, refusal);
        assert.match(refusal.value, told[what]!, `${what}: ${refusal.value}`);
        assert.ok(storey.plan === before && storey.committed === before, `${what}: the storey is as it was`);
        assert.equal(home.OnUndoHomeStack!(), false, `${what}: there is no step to take back`);
        // The ids that the refused edit took are not given again.
        const unnumbered = (saved: string) => saved.replace(/"nextId":\d+,/, "");
        assert.ok(unnumbered(file.save()) === unnumbered(text), `${what}: the solution saves as it was opened`);
    }
});

/** The edit that the designer makes on the storey shown, as the editor hands it over. */
interface Edit {
    readonly walls?: ReturnType<typeof wallRecord>[];
    readonly widgets?: Widget[];
}

/** Walls a metre apart, `across` of them along x and `along` of them along y, each crossing all of the others. */
function gridOf(across: number, along: number): Wall[] {
    return [
        ...Array.from({ length: across }, (_, n) => wall([-50, 100 * n], [100 * along, 100 * n])),
        ...Array.from({ length: along }, (_, n) => wall([100 * n, -50], [100 * n, 100 * across])),
    ];
}

test("a storey that holds fewer rooms than its walls enclose opens with all of them, keeping those it held", () => {
    const drawn = drawnHome();
    const text = JSON.parse(drawn.file.save());
    const [, ground, upper] = text.home.storeys;
    // None at all, and one where a partition that stops a few millimetres short of a wall makes two.
    upper.rooms = [];
    ground.walls.push({ ...ground.walls[0], id: text.nextId++, start: { x: 200, y: 300 }, end: { x: 200, y: 10.5 } });
    const opened = solution();
    opened.file.open(JSON.stringify(text));
    const rooms = opened.storeys.all.map(({ plan, committed }) => (assert.equal(plan, committed), plan.rooms));
    assert.deepEqual(
        rooms.map((list) => list.map(({ name }) => name)),
        [[], ["客厅", ""], [""]],
    );
    const saved = JSON.parse(opened.file.save()).home.storeys;
    assert.deepEqual(
        saved.map((storey: { rooms: unknown[] }) => storey.rooms.length),
        [0, 2, 1],
    );
});

test("a document whose walls enclose more rooms than a solution may hold is refused, though it lists fewer", () => {
    const within = JSON.parse(openedWith([{ walls: gridOf(45, 46) }]).text);
    const beyond = JSON.parse(JSON.stringify(within));
    const [storey] = beyond.home.storeys;
    // A wall where the 46 end encloses 45 more rooms: 2,025 where the list holds none.
    storey.walls.push({
        ...storey.walls[0],
        id: beyond.nextId++,
        start: { x: -50, y: 4500 },
        end: { x: 4550, y: 4500 },
    });
    storey.rooms = [];
    const opened = solution();
    assert.equal(opened.file.refusal(JSON.stringify(within)), undefined);
    assert.equal(
        opened.file.refusal(JSON.stringify(beyond)),
        "方案超出了可以打开的大小：方案有 2025 个房间，最多只能有 2000 个",
    );
    assert.throws(() => opened.file.open(JSON.stringify(beyond)), /home: 2025 rooms, more than the 2000/);
});

test("a new solution has one empty storey", () => {
    const drawn = drawnHome();
    drawn.file.startNew();
    assert.deepEqual(
        drawn.storeys.all.map(({ committed }) => committed.walls.length),
        [0],
    );
    assert.equal(drawn.storeys.lowestLevel, 0);
});

test("the 3D home wears the default floor and wall paint, and what was painted over them", () => {
    const { storeys, materials, home } = drawnHome();
    const paint = (colour: string) =>
        materials.add("", readDescription(`{"type": "乳胶漆","color": ${colour},"roughness": 0.8}`)!).id;
    const listsOf = (bodyIds: number[]) => {
        buildScene(home);
        return bodyIds.map((id) => home.scene.find((geometry) => geometry.ObjectID === id)!.MaterialList);
    };
    const [room] = storeys.at(0)!.committed.rooms;
    const [wall] = storeys.at(0)!.committed.walls;
    const bodies = [room!.floorId, room!.ceilingId, wall!.id];

    // Until the defaults are known, a surface asks for none, and native code shows it plain.
    assert.deepEqual(listsOf(bodies), [[NO_MATERIAL], [NO_MATERIAL], Array(5).fill(NO_MATERIAL)]);

    const [tile, white, red] = [
        paint('{"r":0.7,"g":0.7,"b":0.6,"a":1}'),
        paint('{"r":1,"g":1,"b":1,"a":1}'),
        paint('{"r":1,"g":0,"b":0,"a":1}'),
    ];
    materials.setDefault("floor", tile);
    materials.setDefault("wall", white);
    materials.paint(wall!.id, [NO_MATERIAL, red]);
    const [floorList, ceilingList, wallList] = listsOf(bodies);
    assert.deepEqual(floorList, [tile]);
    assert.deepEqual(ceilingList, [white]);
    // Its two faces, the reveals, the top, and the thresholds that continue the floor.
    assert.deepEqual(wallList, [white, red, white, white, tile]);
    assert.ok(home.scene.every(({ MaterialList, GroupCount }) => MaterialList.length === GroupCount));

    materials.delete(red);
    assert.deepEqual(listsOf([wall!.id]), [[white, white, white, white, tile]]);
});

test("paint stays where it was put when a wall or a room is split, and comes back with the solution", () => {
    const drawn = solution();
    drawn.file.startNew();
    const { home, materials } = drawn;
    const walls = { value: ROOM_CORNERS.map((corner, place) => wallRecord(0, corner, ROOM_CORNERS[(place + 1) % 4])) };
    home.OnDoWorkWall!(walls, { value: [] }, 0);
    home.OnAddHomeStack!(0, { value: "" });
    const [bottom] = walls.value.map(({ ID }) => ID);
    const [room] = drawn.storeys.at(0)!.plan.rooms;
    const [left, right, floor, ceiling] = [501, 502, 503, 504];
    materials.paint(bottom, [left, right, -1, -1, -1]);
    materials.paint(room.floorId, [floor]);
    materials.paint(room.ceilingId, [ceiling]);

    // The bottom wall is cut at 200; its second half is drawn the other way, and a new wall divides the room there.
    const split = {
        value: [
            wallRecord(bottom, [0, 0], [200, 0]),
            wallRecord(0, [400, 0], [200, 0]),
            wallRecord(0, [200, 0], [200, 300]),
        ],
    };
    home.OnDoWorkWall!(split, { value: [] }, 0);
    home.OnAddHomeStack!(0, { value: "" });
    const [, piece, divider] = split.value.map(({ ID }) => ID);
    assert.deepEqual(materials.paintingOf(piece), [right, left, -1, -1, -1], "its faces keep their sides of the room");
    assert.deepEqual(materials.paintingOf(divider), [], "a wall across the room is new");
    const rooms = drawn.storeys.at(0)!.plan.rooms;
    assert.equal(rooms.length, 2);
    for (const each of rooms) {
        assert.deepEqual(materials.paintingOf(each.floorId), [floor]);
        assert.deepEqual(materials.paintingOf(each.ceilingId), [ceiling]);
    }

    const reopened = solution();
    reopened.file.open(drawn.file.save());
    assert.deepEqual(reopened.materials.paintingOf(piece), [right, left, -1, -1, -1]);
    assert.deepEqual(reopened.materials.paintingOf(rooms[1].floorId), [floor]);
});

test("the doors and windows of widgets drawn one after the other share no id with anything in the 3D home", () => {
    const drawn = solution();
    drawn.file.startNew();
    const { home } = drawn;
    const walls = { value: ROOM_CORNERS.map((corner, place) => wallRecord(0, corner, ROOM_CORNERS[(place + 1) % 4])) };
    home.OnDoWorkWall!(walls, { value: [] }, 0);
    home.OnAddHomeStack!(0, { value: "" });
    const plan = drawn.storeys.at(0)!.plan;
    const [south, east, north, west] = plan.walls as [Wall, Wall, Wall, Wall];
    const drawnWidgets = [
        widget(
            "LWindow",
            [west, south],
            [
                [0, 100],
                [0, 0],
                [100, 0],
            ],
        ),
        widget(
            "UWindow",
            [east, north, west],
            [
                [400, 220],
                [400, 300],
                [0, 300],
                [0, 220],
            ],
        ),
    ];
    // Each as the editor sends a widget that has just been placed: alone, and without an id.
    for (const each of drawnWidgets) {
        const record = { ...recordOf(each, 0, byId(plan.walls), flatGeometry([], [])), ID: 0, bChange: false };
        home.OnDoWorkWidget!({ value: [record] }, 0);
    }
    home.OnAddHomeStack!(0, { value: "" });
    buildScene(home);

    const holes = new Set(home.fittings.map((fitting) => fitting.TagList.find((tag) => tag.startsWith("holeid:"))));
    assert.equal(holes.size, 2, "both widgets hold windows");
    const ids = [...home.scene, ...home.fittings].map(({ ObjectID }) => ObjectID);
    assert.equal(new Set(ids).size, ids.length);
});
