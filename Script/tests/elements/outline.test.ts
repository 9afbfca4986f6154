import assert from "node:assert/strict";
import { test } from "node:test";
import * as v from "valibot";
import { StoredOutline } from "../../src/document/elements";

const MATRIX = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 120, -40, 0, 1];
const LIGHT = {
    Intensity: 8,
    LightColor: { R: 1, G: 0.9, B: 0.8, A: 1 },
    Temperature: 6500,
    AttenuationRadius: 1000,
    IndirectLightingIntensity: 1,
    SpecularScale: 1,
    CastShadows: true,
    SourceRadius: 0,
    SoftSourceRadius: 0,
    SourceLength: 0,
    SourceWidth: 64,
    SourceHeight: 64,
    BarnDoorAngle: 88,
    BarnDoorLength: 20,
    InnerConeAngle: 0,
    OuterConeAngle: 44,
};
const CONTENTS = [
    { kind: "library", path: "/sofa/3" },
    { kind: "light", shape: "rect", values: LIGHT },
    { kind: "sketch", data: ["a", "b"] },
    { kind: "import", data: [] },
    { kind: "line", data: ["profile", "path"] },
    { kind: "template", module: "shelf", values: { Width: 80 }, parts: [{ id: 3, materials: [1] }], frame: MATRIX },
];

function outlineOf(elements: unknown[]) {
    return { name: "", folded: false, folders: [], elements };
}
function element(content: Record<string, any>, id = 1) {
    return { id, name: "椅子", hidden: false, frozen: true, matrix: MATRIX, materials: [0, 7], content };
}

test("every kind of element reads as it was written, without what it holds beyond its members", () => {
    const elements = CONTENTS.map((content, index) => element(content, index + 1));
    const padded: Record<string, any>[] = structuredClone(elements).map((item) => ({ note: 1, ...item }));
    for (const item of padded) item.content.extra = [1];
    padded[1].content.values.Colour = 2;
    padded[1].content.values.LightColor.W = 0;
    assert.deepEqual(v.parse(StoredOutline, outlineOf(padded)), outlineOf(elements));
});

test("a damaged element is refused, its fault named", () => {
    const cases: [RegExp, (item: Record<string, any>) => void][] = [
        [/id/, (item) => (item.id = 0)],
        [/id/, (item) => (item.id = 1.5)],
        [/name/, (item) => (item.name = 3)],
        [/hidden/, (item) => delete item.hidden],
        [/matrix/, (item) => (item.matrix = MATRIX.slice(1))],
        [/matrix/, (item) => (item.matrix = [...MATRIX.slice(1), Infinity])],
        [/materials/, (item) => (item.materials = [0.5])],
        [/materials/, (item) => (item.materials = new Array(257).fill(0))],
        [/kind/, (item) => (item.content = { kind: "statue", path: "/x" })],
        [/path/, (item) => (item.content = { kind: "library" })],
        [/data/, (item) => (item.content = { kind: "sketch", data: [1] })],
        [/shape/, (item) => (item.content = { kind: "light", shape: "disc", values: LIGHT })],
        [
            /Intensity/,
            (item) => (item.content = { kind: "light", shape: "spot", values: { ...LIGHT, Intensity: NaN } }),
        ],
        [
            /LightColor/,
            (item) => (item.content = { kind: "light", shape: "spot", values: { ...LIGHT, LightColor: {} } }),
        ],
        [
            /CastShadows/,
            (item) => (item.content = { kind: "light", shape: "spot", values: { ...LIGHT, CastShadows: 1 } }),
        ],
    ];
    for (const [fault, damage] of cases) {
        const item: Record<string, any> = structuredClone(element(CONTENTS[0]));
        damage(item);
        const result = v.safeParse(StoredOutline, outlineOf([element(CONTENTS[2], 9), item]));
        assert.equal(result.success, false, String(damage));
        const path = result.issues![0].path?.map((step) => step.key).join(".") ?? "";
        assert.match(`${path} ${result.issues![0].message}`, fault, String(damage));
    }
});
