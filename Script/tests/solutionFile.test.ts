import assert from "node:assert/strict";
import { test } from "node:test";
import * as v from "valibot";
import { LightValues } from "../src/document/elements";
import { MOST } from "../src/document/limits";
import { Environment } from "../src/document/views";
import { EElementActorType, EElementSyncType, EInputWorkType } from "../src/native/api";
import { camera, FakeScene, IDENTITY, MISSING_IMPORT } from "./fakeScene";

/** A different value for every field of a flat record. */
function filled({ entries }: { entries: Record<string, { type: string }> }) {
    const sample = (type: string, n: number) => ({ boolean: true, object: { R: n, G: 0, B: 0, A: 1 } })[type] ?? n;
    return Object.fromEntries(Object.entries(entries).map(([name, { type }], n) => [name, sample(type, n)]));
}

function element(id: number, content: object, more = {}) {
    return { id, name: `元素${id}`, hidden: false, frozen: false, matrix: IDENTITY, materials: [], content, ...more };
}

function flat(): any {
    const mirrored = [0, 2, 0, 0, 3, 0, 0, 0, 0, 0, 4, 0, 100, 50, 0, 1];
    const lamp = element(2, { kind: "light", shape: "spot", values: filled(LightValues) }, { hidden: true });
    const inner = { name: "灯", folded: true, folders: [], elements: [lamp] };
    const elements = [
        element(3, { kind: "sketch", data: ["1"] }),
        element(4, { kind: "import", data: [MISSING_IMPORT] }, { materials: [1] }),
        element(5, { kind: "import", data: ["chair"] }, { frozen: true }),
        element(6, { kind: "sketch", data: ["1"] }, { materials: [1] }),
    ];
    const description = {
        type: "玻璃",
        color: { r: 1, g: 1, b: 1, a: 1 },
        baseColorluminance: 0,
        baseColorSaturability: 1,
        matalness: 0,
        roughness: 0.1,
        selfLuminous: 0,
        sharpen: 1,
    };
    const view = { Target: { X: 1, Y: 2, Z: 3 }, LookAtDir: { X: 0, Y: 1, Z: 0 }, FOV: 60 };
    return {
        format: "VeloraCanvas solution",
        version: 1,
        nextId: 9,
        materials: { list: [{ id: 1, name: "窗", description }], defaults: { floor: -1, wall: 1 } },
        outline: {
            name: "",
            folded: false,
            folders: [{ name: "客厅", folded: false, folders: [inner], elements }],
            elements: [element(7, { kind: "library", path: "/Sofa" }, { matrix: mirrored, materials: [-10, 1] })],
        },
        environment: filled(Environment),
        cameras: [{ Name: "入口", ...view }],
        viewpoint: view,
        video: {
            SegmentSeconds: 1.5,
            Keys: [
                { Location: { X: 1, Y: 2, Z: 160 }, Rotation: { Pitch: -10, Yaw: 30, Roll: 0 } },
                { Location: { X: 300, Y: 2, Z: 160 }, Rotation: { Pitch: 0, Yaw: 90, Roll: 0 } },
            ],
        },
        unheardOf: { kept: true },
    };
}

function opened(): FakeScene {
    const scene = new FakeScene();
    scene.file.open(JSON.stringify(flat()));
    return scene;
}

test("saving what was opened gives the same text, with what could not be built and what is not understood", () => {
    const scene = opened();
    assert.equal(scene.file.save(), JSON.stringify(flat()));
    assert.equal(scene.file.save(), JSON.stringify(flat()));
});

test("opening gives models their scale and every element its painting", () => {
    const scene = opened();
    const [[model]] = scene.told("InitLibrary") as any;
    assert.deepEqual(model.LibraryScale, { X: -2, Y: 3, Z: 4 });
    assert.deepEqual(model.OverrideMaterialMap, new Map([[1, 1]]));
    assert.deepEqual(scene.told("SetSavedMaterialIDs"), [[6, [1]]]);
});

test("a damaged or newer file is refused before anything changes", () => {
    const damages: [RegExp, (file: any) => void][] = [
        [/solution.format/, (file) => (file.format = "other")],
        [/version 2/, (file) => (file.version = 2)],
        [/outline.elements.0.matrix/, (file) => (file.outline.elements[0].matrix = [1, null])],
        [/content.kind/, (file) => (file.outline.elements[0].content.kind = "ghost")],
        [/id 1 is not its own/, (file) => (file.outline.elements[0].id = 1)],
        [/id 9 is not its own/, (file) => (file.outline.elements[0].id = 9)],
        [/id 67 is not its own/, (file) => ((file.nextId = 99), (file.materials.list[0].id = 67))],
        [/viewpoint.FOV/, (file) => delete file.viewpoint.FOV],
    ];
    const scene = opened();
    scene.calls.length = 0;
    for (const [message, damage] of damages) {
        const file = flat();
        damage(file);
        assert.throws(() => scene.file.open(JSON.stringify(file)), message);
    }
    assert.throws(() => scene.file.open(JSON.stringify(flat()).slice(0, -1)));
    assert.deepEqual(scene.calls, []);
    assert.deepEqual(scene.saved(), flat());
});

test("a document with more of anything than a solution may hold is refused at once, naming the count and the most", () => {
    const many = <T>(count: number, entry: (place: number) => T): T[] =>
        Array.from({ length: count }, (_, n) => entry(n));
    const lamp = (file: any) => file.outline.folders[0].folders[0].elements[0];
    const nested = (depth: number): any => {
        let folder = { name: "", folded: false, folders: [] as unknown[], elements: [] };
        for (let level = 0; level < depth; level++) folder = { ...folder, folders: [folder] };
        return folder;
    };
    const template = { kind: "template", module: "{}", values: {}, parts: [], frame: IDENTITY };
    const cases: [RegExp, (file: any) => void][] = [
        [
            /outline: 2001 elements, more than the 2000/,
            (file) => (file.outline.elements = many(2001, (n) => element(n, {}))),
        ],
        [
            /outline: 51 templates, more than the 50/,
            (file) => (file.outline.elements = many(51, (n) => element(n, template))),
        ],
        [/outline: 1001 folders, more than the 1000/, (file) => (file.outline.folders = many(1001, () => nested(0)))],
        [/outline: folders more than 16 deep/, (file) => (file.outline = nested(17))],
        // Too deep for the reader, before the outline is looked at.
        [/solution: lists more than 64 deep/, (file) => (file.outline = nested(1000))],
        [
            /solution: 1000000 entries in one list, more than the 131072/,
            (file) => (file.home = { lowestLevel: 0, storeys: [{ walls: many(1000000, () => ({})) }] }),
        ],
        [/solution: 1000000 entries in one list/, (file) => (file.extra = many(1000000, () => 0))],
        // Each list within the bound, but the reader would hold them all at once.
        [
            /solution: 1800\d\d entries in lists inside one another, more than the 131072/,
            (file) => (file.extra = [...many(90000, () => 0), many(90000, () => 0)]),
        ],
        [
            /materials.list: 2001 materials, more than the 2000/,
            (file) => (file.materials.list = many(2001, () => ({}))),
        ],
        [/cameras: 501 cameras, more than the 500/, (file) => (file.cameras = many(501, () => file.cameras[0]))],
        [/video.Keys: 2001 keys of the film/, (file) => (file.video.Keys = many(2001, () => file.video.Keys[0]))],
        [/materials: 257 slots of an element/, (file) => (lamp(file).materials = many(257, () => -1))],
        [
            /257 parts of a template/,
            (file) => (lamp(file).content = { ...template, parts: many(257, (n) => ({ id: n })) }),
        ],
        [
            /257 values of a template/,
            (file) =>
                (lamp(file).content = { ...template, values: Object.fromEntries(many(257, (n) => [`v${n}`, 1])) }),
        ],
        [
            /outline: 40000 points swept by mouldings, more than the 8192/,
            (file) =>
                (lamp(file).content = {
                    kind: "line",
                    data: [JSON.stringify({ points: many(20000, (n) => [n % 7, n % 5]) }), JSON.stringify([[], []])],
                }),
        ],
        [/257 texts of a sketch/, (file) => (lamp(file).content = { kind: "sketch", data: many(257, () => "1") })],
    ];
    const scene = opened();
    scene.calls.length = 0;
    for (const [message, change] of cases) {
        const file = flat();
        change(file);
        assert.throws(() => scene.file.open(JSON.stringify(file)), message);
        // The designer is told the count and the most, in words of the designer's own.
        assert.match(scene.file.refusal(JSON.stringify(file)) ?? "", /^方案超出了可以打开的大小：[^A-Za-z]+$/);
    }
    assert.deepEqual(scene.calls, []);
    assert.deepEqual(scene.saved(), flat());
});

test("the reason that a document would be refused is told in the designer's words, and nothing changes", () => {
    const scene = opened();
    scene.calls.length = 0;
    const changed = (change: (file: any) => void) => {
        const file = flat();
        change(file);
        return JSON.stringify(file);
    };
    const cases: [string, RegExp | undefined][] = [
        [JSON.stringify(flat()), undefined],
        [
            changed((file) => (file.cameras = Array(501).fill(file.cameras[0]))),
            /^方案超出了可以打开的大小：方案有 501 个相机，最多只能有 500 个$/,
        ],
        [changed((file) => (file.version = 2)), /^方案来自更新版本的应用/],
        [
            changed((file) => (file.outline.elements[0].content.kind = "ghost")),
            /^方案文件已损坏（outline.elements.0.content.kind/,
        ],
        [JSON.stringify(flat()).slice(0, -1), /^方案文件已损坏/],
        [" ".repeat(MOST.characters + 1), /^方案有 16777217 个字符，超过了方案最多的 16777216 个/],
    ];
    for (const [text, reason] of cases) {
        const told = scene.file.refusal(text);
        if (reason) assert.match(told ?? "", reason);
        else assert.equal(told, undefined);
    }
    assert.deepEqual(scene.calls, []);
    assert.deepEqual(scene.saved(), flat());
});

test("a document that was checked opens as it was checked, and only that very text", () => {
    const scene = new FakeScene();
    const text = JSON.stringify(flat());
    const other = flat();
    other.cameras = [];
    assert.equal(scene.file.refusal(text), undefined);
    scene.file.open(JSON.stringify(other));
    assert.deepEqual(scene.saved(), other);

    assert.equal(scene.file.refusal(text), undefined);
    scene.file.open(text);
    assert.equal(scene.file.save(), text);
    // What was checked is opened once; a refused text after it is not the one that was checked.
    assert.equal(scene.file.refusal(text), undefined);
    assert.match(scene.file.refusal("{") ?? "", /^方案文件已损坏/);
    scene.file.open(JSON.stringify(other));
    assert.deepEqual(scene.saved(), other);
});

test("nothing is saved that is incomplete or could not be opened again", () => {
    const failing = { name: "home", schema: v.unknown(), load: () => assert.fail("no walls"), save: () => null };
    const halfBuilt = new FakeScene(failing);
    assert.throws(() => halfBuilt.file.open(JSON.stringify(flat())));
    assert.throws(() => halfBuilt.file.save(), /not built completely/);

    const scene = opened();
    scene.place(
        EElementActorType.Sketch,
        {},
        IDENTITY.map(() => NaN),
        {},
    );
    assert.throws(() => scene.file.save(), /matrix/);
});

test("a new solution keeps nothing of the last, and leaves sun and camera alone", () => {
    const scene = opened();
    scene.calls.length = 0;
    scene.work = EInputWorkType.Home;
    scene.file.startNew();
    assert.doesNotMatch(scene.file.save(), /元素|窗|入口|unheardOf|FOV|Sun/);
    assert.deepEqual(scene.told("InitEnvironment"), []);
    assert.deepEqual(scene.materials.paintingOf(7), []);
});

test("a placed element gets an id once, and keeps it and its painting through deletion and undo", () => {
    const scene = opened();
    const box = scene.place(EElementActorType.Sketch, {}, IDENTITY, {});
    scene.element.OnSyncElementProperty!([null, box as any], EElementSyncType.New);
    scene.materials.paint(box.GetTSID(), [1]);

    const node = scene.nodes.pop()!;
    scene.element.OnSyncElementProperty!([box as any], EElementSyncType.Delete);
    assert.equal(scene.saved().outline.elements.length, 1);

    scene.nodes.push(node);
    scene.element.OnSyncElementProperty!([box as any], EElementSyncType.New);
    const { id, materials } = scene.saved().outline.elements[1];
    assert.deepEqual([id, materials], [9, [1]]);
});

test("over the plan and in the design work, the last view of the scene is saved", () => {
    for (const work of [EInputWorkType.Home, EInputWorkType.Design]) {
        const scene = opened();
        scene.standpoint = camera({ FOV: 75 });
        scene.file.save();
        scene.work = work;
        scene.standpoint = camera({ FOV: 1 });
        assert.equal(scene.saved().viewpoint.FOV, 75, EInputWorkType[work]);
    }
});

test("the film's path is handed over on opening and kept as native code last told it", () => {
    const scene = opened();
    assert.deepEqual(scene.told("InitVideo"), [[flat().video]]);
    const path = { SegmentSeconds: 3, Keys: flat().video.Keys.slice(0, 1) };
    scene.solution.OnUpdateVideo!(path);
    assert.deepEqual(scene.saved().video, path);
    scene.solution.OnUpdateVideo!({ SegmentSeconds: 3, Keys: [] });
    assert.equal("video" in scene.saved(), false);

    // A file from before films were kept opens with no keys; a broken key is refused with the file.
    const older = new FakeScene();
    const { video, ...before } = flat();
    older.file.open(JSON.stringify(before));
    assert.deepEqual(older.told("InitVideo"), [[{ Keys: [] }]]);
    assert.equal(older.file.save(), JSON.stringify(before));
    const broken = { ...before, video: { SegmentSeconds: 1, Keys: [{ Location: { X: 1, Y: 2 } }] } };
    assert.throws(() => new FakeScene().file.open(JSON.stringify(broken)), /video.Keys/);
});

test("cameras are added, replaced and deleted, and each change is handed back", () => {
    const scene = opened();
    const changes = [
        { Index: 5, Name: "a" },
        { Index: 2, Name: "b" },
        { Index: 1, Name: "c" },
        { Index: 0, bDelete: true },
        { Index: -1 },
    ];
    for (const change of changes) scene.solution.OnUpdateCamera!(camera(change));
    assert.deepEqual(
        scene.saved().cameras.map(({ Name }: any) => Name),
        ["c", "b"],
    );
    assert.deepEqual(
        scene.told("UpdatePhotoCamera").map(([{ Index }]: any) => Index),
        [1, 2, 1, 0],
    );
});
