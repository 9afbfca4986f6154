import assert from "node:assert/strict";
import { test } from "node:test";
import { HUNG_TAG, TEMPLATE_KINDS, valuesOf, type Values } from "../../src/templates/kinds";
import type { Mesh } from "../../src/geometry/meshBuilder";
import type { ResourceTemplate } from "../../src/native/api";
import { FakeScene, IDENTITY } from "../fakeScene";
import { bounds, enclosedVolume } from "../meshChecks";

/** Turned a quarter to the left, then moved. */
const TURNED_AND_MOVED = [0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 500, 300, 0, 1];

function opened(module: string) {
    const scene = new FakeScene();
    scene.file.startNew();
    const id = { value: -1 };
    const template = { value: { ParamList: [], GeometryList: [], LibraryList: [] } as ResourceTemplate };
    scene.element.OnNewTemplate!(module, id, template);
    return { scene, id: id.value, template: template.value };
}

function overall(meshes: readonly Mesh[]) {
    const low = [Infinity, Infinity, Infinity];
    const high = [-Infinity, -Infinity, -Infinity];
    for (const mesh of meshes) {
        const each = bounds(mesh);
        for (let axis = 0; axis < 3; axis++) {
            low[axis] = Math.min(low[axis], each.low[axis]);
            high[axis] = Math.max(high[axis], each.high[axis]);
        }
    }
    return { low, high };
}

test("each kind builds closed parts that fill the size its parameters give", () => {
    const cases: [kind: string, values: Record<string, number>, low: number[], high: number[]][] = [
        ["wardrobe", { width: 200, depth: 60, height: 240 }, [-100, -30, 0], [100, 35, 240]],
        ["baseCabinet", { width: 60, depth: 56, height: 90, overhang: 3 }, [-30, -28, 0], [30, 33.5, 90]],
        ["bookshelf", { width: 80, depth: 25, height: 180 }, [-40, -12.5, 0], [40, 12.5, 180]],
        ["ceiling", { width: 300, depth: 400, elevation: 280, drop: 15, step: 10 }, [-150, -200, 255], [150, 200, 280]],
    ];
    for (const [key, given, low, high] of cases) {
        const kind = TEMPLATE_KINDS.find((each) => each.key === key)!;
        const parts = kind.build(valuesOf(kind, given));
        for (const { name, mesh } of parts) {
            assert.ok(mesh.triangles.length > 0, `${key} ${name} has faces`);
            assert.ok(enclosedVolume(mesh) > 0, `${key} ${name} is closed and looks out`);
        }
        const size = overall(parts.map(({ mesh }) => mesh));
        // The back is at the least y, for the wall snap. Handles stand off the front, so the front is only bounded.
        assert.deepEqual(
            [size.low[0], size.low[1], size.low[2], size.high[0], size.high[2]],
            [low[0], low[1], low[2], high[0], high[2]],
            key,
        );
        assert.ok(size.high[1] <= high[1] + 1e-9 && size.high[1] >= given.depth / 2, `${key} front`);
    }
});

test("only the parts of a suspended ceiling say that they hang from the ceiling", () => {
    for (const [key, tags] of [
        ["ceiling", [HUNG_TAG]],
        ["wardrobe", []],
    ] as const) {
        const { template } = opened(JSON.stringify({ template: key }));
        assert.ok(template.GeometryList.length > 0, key);
        for (const part of template.GeometryList) assert.deepEqual(part.TagList, tags, key);
    }
});

test("values are kept within their parameters' ranges, and counts are whole", () => {
    const kind = TEMPLATE_KINDS.find((each) => each.key === "wardrobe")!;
    const cases: [given: Record<string, unknown>, expected: Partial<Values>][] = [
        [{ width: 0 }, { width: 40 }],
        [
            { width: -5, height: 1e9 },
            { width: 40, height: 300 },
        ],
        [{ doors: 2.6 }, { doors: 3 }],
        [{ doors: 0 }, { doors: 1 }],
        [
            { width: "wide", depth: Number.NaN },
            { width: 160, depth: 60 },
        ],
    ];
    for (const [given, expected] of cases) {
        const values = valuesOf(kind, given);
        for (const key in expected) assert.equal(values[key], expected[key], JSON.stringify(given));
        assert.equal(kind.build(values).length, 3, "a part for carcass, doors and handles, whatever the values");
    }
});

test("a parameter change rebuilds the parts where the template stands now, with their ids and paint", () => {
    const { scene, id, template } = opened(JSON.stringify({ template: "wardrobe", values: { width: 120 } }));
    assert.ok(id > 0);
    assert.deepEqual(template.ParamList.map(({ ParamKey, Value }) => [ParamKey, Value]).slice(0, 2), [
        ["width", 120],
        ["depth", 60],
    ]);
    // A count is also given as text without a point, so that it shows as a whole number.
    assert.deepEqual(
        template.ParamList.filter(({ ValueStr }) => ValueStr !== "").map(({ ParamKey, ValueStr }) => [
            ParamKey,
            ValueStr,
        ]),
        [["doors", "4"]],
    );
    assert.ok(template.GeometryList.every(({ Matrix }) => Matrix.every((value, index) => value === IDENTITY[index])));

    const wardrobe = scene.placeTemplate(template);
    wardrobe.SetTSID(id);
    wardrobe.moveBy(TURNED_AND_MOVED);
    const doors = template.GeometryList[1].ObjectID;
    scene.materials.paint(doors, [5]);

    wardrobe.edit("width", 200);
    const [[rebuilt]] = scene.told("UpdateTemplateProperty") as [[ResourceTemplate]];
    assert.deepEqual(
        rebuilt.GeometryList.map(({ ObjectID }) => ObjectID),
        template.GeometryList.map(({ ObjectID }) => ObjectID),
    );
    for (const { Matrix } of rebuilt.GeometryList) assert.deepEqual(Matrix, TURNED_AND_MOVED);
    assert.deepEqual(rebuilt.GeometryList[1].MaterialList, [5]);
    const size = overall(rebuilt.GeometryList.map((part) => ({ positions: part.Vertices }) as Mesh));
    assert.deepEqual([size.low[0], size.high[0]], [-100, 100]);

    wardrobe.edit("colour", 3);
    assert.equal(scene.told("UpdateTemplateProperty").length, 1, "a key that is not the template's changes nothing");
});

test("a template is saved and opened again where it stood, with its values and painted parts", () => {
    const { scene, id, template } = opened(JSON.stringify({ template: "bookshelf" }));
    const shelf = scene.placeTemplate(template, { GUID: "b", Text: "书架" });
    shelf.SetTSID(id);
    shelf.moveBy(TURNED_AND_MOVED);
    shelf.edit("shelves", 7);
    scene.materials.paint(template.GeometryList[0].ObjectID, [4]);

    const text = scene.file.save();
    const [saved] = JSON.parse(text).outline.elements;
    assert.equal(saved.content.values.shelves, 7);
    assert.deepEqual(saved.content.frame, TURNED_AND_MOVED);

    const reopened = new FakeScene();
    reopened.file.open(text);
    const [[builtId, built]] = reopened.told("InitTemplate") as [[number, ResourceTemplate]];
    assert.equal(builtId, id);
    assert.deepEqual(built.GeometryList[0].Matrix, TURNED_AND_MOVED);
    assert.deepEqual(built.GeometryList[0].MaterialList, [4]);
    assert.equal(reopened.file.save(), text);
});

test("doors raised above their starting count stand in the parts that had ids, painted, and are saved and opened again", () => {
    const { scene, id, template } = opened(JSON.stringify({ template: "wardrobe" }));
    const wardrobe = scene.placeTemplate(template, { GUID: "w", Text: "衣柜" });
    wardrobe.SetTSID(id);
    const ids = template.GeometryList.map(({ ObjectID }) => ObjectID);
    assert.ok(ids.every((each) => each > 0) && new Set(ids).size === ids.length);
    const [, doors, handles] = template.GeometryList;
    scene.materials.paint(doors.ObjectID, [5]);
    scene.materials.paint(handles.ObjectID, [6]);

    wardrobe.edit("doors", 8);
    const [[rebuilt]] = scene.told("UpdateTemplateProperty") as [[ResourceTemplate]];
    assert.deepEqual(
        rebuilt.GeometryList.map(({ ObjectID }) => ObjectID),
        ids,
    );
    // Eight boxes of twelve triangles where there were four.
    for (const place of [1, 2])
        assert.equal(rebuilt.GeometryList[place].Triangles.length, 2 * template.GeometryList[place].Triangles.length);
    assert.deepEqual(
        rebuilt.GeometryList.map(({ MaterialList }) => MaterialList),
        [template.GeometryList[0].MaterialList, [5], [6]],
    );

    const text = scene.file.save();
    const reopened = new FakeScene();
    reopened.file.open(text);
    const [[, built]] = reopened.told("InitTemplate") as [[number, ResourceTemplate]];
    assert.deepEqual(
        built.GeometryList.map(({ ObjectID, MaterialList, Triangles }) => [ObjectID, MaterialList, Triangles.length]),
        rebuilt.GeometryList.map(({ ObjectID, MaterialList, Triangles }) => [ObjectID, MaterialList, Triangles.length]),
    );
});

test("a group of models keeps each model's place in the group, and a module that describes nothing gives no template", () => {
    const sofa = {
        LoadPath: "/Models/Sofa",
        Matrix: [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 0, 1],
        LibraryScale: [1, 1, 1],
    };
    const { scene, id, template } = opened(JSON.stringify({ ParamList: [], GeometryList: [], LibraryList: [sofa] }));
    assert.deepEqual(
        template.LibraryList.map(({ LoadPath, Matrix }) => [LoadPath, Matrix]),
        [[sofa.LoadPath, sofa.Matrix]],
    );
    const group = scene.placeTemplate(template);
    group.SetTSID(id);
    group.moveBy(TURNED_AND_MOVED);
    const [saved] = scene.saved().outline.elements;
    assert.deepEqual(saved.content.frame, TURNED_AND_MOVED);

    for (const module of ["", "{}", '{"template":"piano"}', '{"LibraryList":[{"LoadPath":1}]}']) {
        const refused = opened(module);
        assert.equal(refused.id, -1, module);
        assert.deepEqual(refused.template.GeometryList, []);
    }
});

test("every default lies within its parameter's range, so a new template shows what it is built with", () => {
    for (const kind of TEMPLATE_KINDS)
        for (const { key, value, min, max } of kind.parameters)
            assert.ok(min <= value && value <= max, `${kind.key} ${key}`);
});
