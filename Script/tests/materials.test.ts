import assert from "node:assert/strict";
import { test } from "node:test";
import type { Box } from "../src/native/api";
import { MOST } from "../src/document/limits";
import { FakeScene } from "./fakeScene";

const PAINT = '{"type": "乳胶漆","color": {"r":0.8,"g":0.4,"b":0.2,"a":1},"matalness": 0,"roughness": 0.5,"UVType": 1}';

function answer<T>(preset: T, ask: (box: Box<T>) => void): T {
    const box = { value: preset };
    ask(box);
    return box.value;
}

const create = (scene: FakeScene, name: string, text = PAINT) =>
    answer(0, (id) => scene.material.OnNewMaterialFormUserCenter!(name, text, id));
const textOf = (scene: FakeScene, id: number) => answer("", (text) => scene.material.OnGetSerializeMaterial!(id, text));
const lastAnnounced = (scene: FakeScene) => [...(scene.told("InitMaterialList").at(-1)![0] as Map<number, any>)][0];

test("materials never get a reserved id, nor a name that reads as a deletion", () => {
    const scene = new FakeScene();
    const ids = Array.from({ length: 80 }, () => create(scene, ""));
    assert.equal(new Set(ids).size, 80);
    assert.ok(ids.every((id) => id > 0 && id !== 67 && id !== 71));
    assert.equal(lastAnnounced(scene)[1].Name, "乳胶漆");
});

test("unreadable data makes no material", (t) => {
    t.mock.method(console, "error", () => {});
    const scene = new FakeScene();
    for (const text of ["", "{", "null", "[]", '{"type":""}', '{"type":"a","roughness":"high"}']) {
        assert.equal(create(scene, "x", text), -1, text);
    }
    assert.deepEqual(scene.calls, []);
});

test("a library material is made once, and keeps its reference and text through the user centre", () => {
    const scene = new FakeScene();
    const fetch = () => answer(0, (id) => scene.material.OnNewMaterialFormLibrary!("砖", "/瓷砖/Inst_1", PAINT, id));
    const id = fetch();
    assert.equal(fetch(), id);

    const copy = create(scene, "我的砖", textOf(scene, id));
    assert.equal(lastAnnounced(scene)[1].Ref, "/瓷砖/Inst_1");
    assert.equal(textOf(scene, copy), textOf(scene, id));
    assert.match(textOf(scene, copy), /UVType/);
});

test("undoing deletions revives equal materials in reverse, under their old ids and in their old order", () => {
    const scene = new FakeScene();
    const [first, second, wall] = [create(scene, "漆"), create(scene, "漆"), create(scene, "墙")];
    scene.material.OnSetDefaultMaterialInTS!(1, wall);
    scene.material.OnDeleteMaterial!(first);
    scene.material.OnDeleteMaterial!(second);
    assert.deepEqual(lastAnnounced(scene), [second, { Name: "", Ref: "" }]);
    assert.equal(scene.saved().materials.list.length, 1);
    assert.deepEqual([scene.materials.shownOn("wall", first), scene.materials.shownOn("floor", 71)], [wall, -1]);

    scene.calls.length = 0;
    const undo = () => answer(-1, (id) => scene.material.OnNewMaterialFormStack!("漆", textOf(scene, first), id));
    assert.deepEqual([undo(), undo()], [second, first]);
    assert.deepEqual(scene.calls, []);
    assert.deepEqual(
        scene.materials.list().map(({ id }) => id),
        [first, second, wall],
    );
});

test("a painting is accepted only for an id that was given, and of no more slots than a solution keeps", () => {
    const scene = new FakeScene();
    const paint = (id: number, slots = [-10, 4]) =>
        answer(-1, (result) => scene.material.OnSetEntityMaterial!(id, slots, result));
    assert.deepEqual([paint(scene.ids.next()), paint(-1), paint(500)], [0, -1, -1]);
    const id = scene.ids.next();
    const full = Array.from({ length: MOST.parts }, () => -10);
    assert.deepEqual([paint(id, full), paint(id, [...full, 4])], [0, -1]);
    assert.equal(scene.materials.paintingOf(id).length, MOST.parts, "the longer one left the painting as it was");
});

test("an instance gets the material's values and its picture", () => {
    const scene = new FakeScene();
    const given = {
        type: "布",
        color: { r: 0.5, g: 0.25, b: 0 },
        baseColorluminance: 0.5,
        roughness: 3,
        selfLuminous: 2,
    };
    const id = create(scene, "布", JSON.stringify({ ...given, texture: { url: "/a.png", wrapY: 2, repeatX: 4 } }));
    const values: Record<string, unknown> = {};
    const set = (name: string, value: unknown) => ((values[name] = value), true);
    const instance = { IsValid: () => true, SetScalarParameterValue: set, SetVectorParameterValue: set };

    const picture = answer({ Url: "", WrapX: 0, WrapY: 0 }, (box) =>
        scene.material.OnSetEntityMaterialParam!(id, instance, box, { value: -1 }),
    );

    assert.deepEqual(picture, { Url: "/a.png", WrapX: 0, WrapY: 2 });
    assert.deepEqual(values, {
        Metallic: 0,
        Roughness: 1,
        UVRotation: 0,
        Color: { R: 0.75, G: 0.375, B: 0, A: 1 },
        Emissive: { R: 1.5, G: 0.75, B: 0, A: 1 },
        UVScale: { R: 4, G: 1, B: 0, A: 0 },
    });
});

test("at the bound of materials no way makes one more, and the solution still saves", (t) => {
    t.mock.method(console, "warn", () => {});
    const scene = new FakeScene();
    for (let made = 0; made < MOST.materials; made++) create(scene, "漆");
    const ways: [string, (id: Box<number>) => void][] = [
        ["the user centre", (id) => scene.material.OnNewMaterialFormUserCenter!("砖", PAINT, id)],
        ["the library", (id) => scene.material.OnNewMaterialFormLibrary!("砖", "/瓷砖/Inst_2", PAINT, id)],
        ["a collection", (id) => scene.material.OnNewMaterialFormCollection!("砖", PAINT, id)],
        ["data", (id) => scene.material.OnNewMaterialFormData!("砖", PAINT, id)],
        ["an undone deletion of another", (id) => scene.material.OnNewMaterialFormStack!("砖", PAINT, id)],
    ];
    for (const [way, ask] of ways) assert.equal(answer(0, ask), -1, way);
    assert.equal(scene.saved().materials.list.length, MOST.materials);

    const [first] = scene.materials.list();
    scene.material.OnDeleteMaterial!(first!.id);
    assert.ok(create(scene, "墙") > 0, "one goes when another was deleted");
});
