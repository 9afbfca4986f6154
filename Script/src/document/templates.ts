import type { Mesh } from "../geometry/meshBuilder";
import type { ElementTemplateParam, ResourceGeometry, ResourceTemplate, Vector } from "../native/api";
import { HUNG_TAG, kindOf, type TemplateKind, valuesOf } from "../templates/kinds";
import type { Ids } from "./ids";
import { IdMap } from "./idMap";
import { type Materials, NO_MATERIAL, OWN_MATERIAL } from "./materials";
import { isModest } from "./values";
import { readJson } from "./json";

export const IDENTITY: readonly number[] = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];

const ONE: Vector = { X: 1, Y: 1, Z: 1 };

/** A model of a group template, in the template's own space. */
interface Model {
    readonly path: string;
    readonly matrix: readonly number[];
    readonly scale: Vector;
}

/**
 * What a module file describes: furniture of one of our kinds, sized by its parameters, or a group of library models
 * that are placed together. A module file is JSON: {"template": kind, "values": {key: number}} or
 * {"LibraryList": [{"LoadPath", "Matrix", "LibraryScale"}]}.
 */
export type Design = { readonly kind: TemplateKind } | { readonly models: readonly Model[] };

export function readModule(text: string): Design | undefined {
    let parsed: unknown;
    try {
        parsed = readJson(text);
    } catch {
        return undefined;
    }
    if (typeof parsed !== "object" || parsed === null) return undefined;
    const file = parsed as { template?: unknown; LibraryList?: unknown };
    if (typeof file.template === "string") {
        const kind = kindOf(file.template);
        return kind && { kind };
    }
    if (!Array.isArray(file.LibraryList)) return undefined;
    const models: Model[] = [];
    for (const entry of file.LibraryList as unknown[]) {
        const model = modelOf(entry);
        if (!model) return undefined;
        models.push(model);
    }
    return models.length > 0 ? { models } : undefined;
}

/** The values that the module file gives, which the designer's edits replace. */
export function initialValues(text: string, design: Design): Record<string, number> {
    if (!("kind" in design)) return {};
    const given = (readJson(text) as { values?: unknown }).values;
    return valuesOf(design.kind, typeof given === "object" && given !== null ? (given as Record<string, unknown>) : {});
}

function modelOf(entry: unknown): Model | undefined {
    const { LoadPath, Matrix, LibraryScale } = (entry ?? {}) as Record<string, unknown>;
    const isNumbers = (value: unknown, length: number): value is number[] =>
        Array.isArray(value) && value.length === length && value.every(isModest);
    if (typeof LoadPath !== "string" || !isNumbers(Matrix, 16)) return undefined;
    const scale = isNumbers(LibraryScale, 3) ? { X: LibraryScale[0], Y: LibraryScale[1], Z: LibraryScale[2] } : ONE;
    return { path: LoadPath, matrix: Matrix, scale };
}

/** A placed template as the document keeps it: its module, the present values and an id for each of its parts. */
export interface Template {
    readonly module: string;
    readonly design: Design | undefined;
    readonly values: Record<string, number>;
    readonly parts: readonly number[];
}

/** The templates of the solution by their ids. */
export class Templates {
    private byId = new IdMap<Template>();

    constructor(
        private readonly ids: Ids,
        private readonly materials: Materials,
    ) {}

    /** A new template from its module text, with new ids; nothing when the text describes none. */
    open(module: string): { id: number; template: Template } | undefined {
        const design = readModule(module);
        if (!design) return undefined;
        const values = initialValues(module, design);
        const count = "kind" in design ? design.kind.build(values).length : design.models.length;
        const parts = Array.from({ length: count }, () => this.ids.next());
        const template = { module, design, values, parts };
        const id = this.ids.next();
        this.byId.set(id, template);
        return { id, template };
    }

    /** As it was saved, with the ids that it had. A file that lists too few parts gets new ids for the others. */
    restore(id: number, module: string, values: Record<string, number>, savedParts: readonly number[]): Template {
        const design = readModule(module);
        const sized = design ? sizedBy(design, values) : values;
        const count = !design ? 0 : "kind" in design ? design.kind.build(sized).length : design.models.length;
        const parts = savedParts.slice(0, count);
        while (parts.length < count) parts.push(this.ids.next());
        const template = { module, design, values: sized, parts };
        this.byId.set(id, template);
        return template;
    }

    paintingOf(part: number): number[] {
        return this.materials.paintingOf(part);
    }

    find(id: number): Template | undefined {
        return this.byId.get(id);
    }

    /** Takes the parameters that the designer changed. Says whether any of them is one of the template's. */
    change(template: Template, changed: readonly ElementTemplateParam[]): boolean {
        if (!template.design || !("kind" in template.design)) return false;
        const edited: Record<string, unknown> = { ...template.values };
        let isOwn = false;
        for (const { ParamKey, Value, bNumberValue } of changed) {
            if (!bNumberValue || !(ParamKey in template.values)) continue;
            edited[ParamKey] = Value;
            isOwn = true;
        }
        Object.assign(template.values, valuesOf(template.design.kind, edited));
        return isOwn;
    }

    clear(): void {
        this.byId.clear();
    }

    /** Its parts where `frame` puts the template in the world. Each part wears the material painted on it. */
    resourceOf(template: Template, frame: readonly number[]): ResourceTemplate {
        const { design, values, parts } = template;
        const resource: ResourceTemplate = { ParamList: [], GeometryList: [], LibraryList: [] };
        if (!design) return resource;
        if ("kind" in design) {
            // A count also comes as text without a point, which tells the application to show it as a whole number.
            resource.ParamList = design.kind.parameters.map(({ key, name, isWhole }) => ({
                Name: name,
                ParamKey: key,
                ValueStr: isWhole ? String(values[key]) : "",
                Value: values[key],
                bNumberValue: true,
            }));
            const tags = design.kind.isHung ? [HUNG_TAG] : [];
            design.kind.build(values).forEach(({ mesh }, place) => {
                resource.GeometryList.push(partGeometry(parts[place], mesh, frame, this.materials, tags));
            });
            return resource;
        }
        design.models.forEach((model, place) => {
            const id = parts[place];
            const painted = this.materials.paintingOf(id).map((material, slot) => [slot, material] as const);
            resource.LibraryList.push({
                ObjectID: id,
                LoadPath: model.path,
                Matrix: multiply(model.matrix, frame),
                LibraryScale: model.scale,
                TagList: [],
                OverrideMaterialMap: new Map(painted.filter(([, material]) => material !== OWN_MATERIAL)),
            });
        });
        return resource;
    }
}

function sizedBy(design: Design, values: Record<string, number>): Record<string, number> {
    return "kind" in design ? valuesOf(design.kind, values) : {};
}

function partGeometry(
    id: number,
    mesh: Mesh,
    frame: readonly number[],
    materials: Materials,
    tags: readonly string[],
): ResourceGeometry {
    const painted = materials.paintingOf(id)[0] ?? NO_MATERIAL;
    return {
        ObjectID: id,
        Matrix: frame.slice(),
        Vertices: mesh.positions,
        Triangles: mesh.triangles,
        TriangleGroups: mesh.groups,
        GroupCount: 1,
        UV0: mesh.uvs,
        Normals: mesh.normals,
        Tangents: new Float32Array(0),
        Colors: new Float32Array(0),
        MaterialList: painted === NO_MATERIAL ? [] : [painted],
        TagList: tags.slice(),
    };
}

/**
 * Where the template stands, from where its first part stands now: the parts of our own kinds all lie at the
 * template's place, and a model of a group lies at its own place within it.
 */
export function frameOf(template: Template, firstPart: readonly number[]): number[] {
    const { design } = template;
    if (!design || "kind" in design) return firstPart.slice();
    const [model] = design.models;
    return multiply(inverse(withScale(model.matrix, model.scale)), firstPart);
}

/** The matrix with its axes as long as the scale says. */
function withScale(m: readonly number[], scale: Vector): number[] {
    const scaled = m.slice();
    [scale.X, scale.Y, scale.Z].forEach((length, axis) => {
        const current = Math.hypot(m[4 * axis], m[4 * axis + 1], m[4 * axis + 2]) || 1;
        for (let column = 0; column < 3; column++) scaled[4 * axis + column] *= length / current;
    });
    return scaled;
}

/** First a, then b: points are rows, as in every matrix that crosses to native code. */
export function multiply(a: readonly number[], b: readonly number[]): number[] {
    const product = new Array<number>(16).fill(0);
    for (let row = 0; row < 4; row++)
        for (let column = 0; column < 4; column++)
            for (let k = 0; k < 4; k++) product[4 * row + column] += a[4 * row + k] * b[4 * k + column];
    return product;
}

/** Of a matrix that turns, scales and moves. */
export function inverse(m: readonly number[]): number[] {
    const [a, b, c, , d, e, f, , g, h, i] = m;
    const determinant = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    if (Math.abs(determinant) < 1e-12) return IDENTITY.slice();
    const r = [
        (e * i - f * h) / determinant,
        (c * h - b * i) / determinant,
        (b * f - c * e) / determinant,
        (f * g - d * i) / determinant,
        (a * i - c * g) / determinant,
        (c * d - a * f) / determinant,
        (d * h - e * g) / determinant,
        (b * g - a * h) / determinant,
        (a * e - b * d) / determinant,
    ];
    const [x, y, z] = [m[12], m[13], m[14]];
    return [
        r[0],
        r[1],
        r[2],
        0,
        r[3],
        r[4],
        r[5],
        0,
        r[6],
        r[7],
        r[8],
        0,
        -(x * r[0] + y * r[3] + z * r[6]),
        -(x * r[1] + y * r[4] + z * r[7]),
        -(x * r[2] + y * r[5] + z * r[8]),
        1,
    ];
}
