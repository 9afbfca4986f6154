import {
    type Content,
    type Element,
    Elements,
    emptyFolder,
    flatten,
    type Folder,
    LIGHT_SHAPES,
    type LightValues,
    type Placed,
    type Row,
    StoredOutline,
} from "../document/elements";
import { IdMap } from "../document/idMap";
import type { Ids } from "../document/ids";
import { type Materials, OWN_MATERIAL } from "../document/materials";
import type { Section } from "../document/solutionFile";
import { frameOf, Templates } from "../document/templates";
import { scaleOf } from "../document/values";
import { EElementActorType, EElementSyncType } from "../native/api";
import type { Actor, ElementChannel, LightActor, OutlineNode, TemplateActor } from "./elementChannel";
import { pushAll } from "../geometry/lists";

const IDENTITY = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];

const DATA_TYPES = {
    sketch: EElementActorType.Sketch,
    import: EElementActorType.ImportMesh,
    line: EElementActorType.Line,
};

/** The placed elements and the outline's folders. A deleted element is simply not listed, and keeps its id. */
export function connectElements(channel: ElementChannel, ids: Ids, materials: Materials): Section<Folder> {
    const elements = new Elements();
    const templates = new Templates(ids, materials);
    const identify = (actor: Pick<Actor, "GetTSID" | "SetTSID">): number => {
        if (actor.GetTSID() <= 0) actor.SetTSID(ids.next());
        return actor.GetTSID();
    };

    channel.OnSyncElementProperty = (actors, change) => {
        if (change === EElementSyncType.New) for (const actor of actors) if (actor) identify(actor);
        if (change !== EElementSyncType.Property) return;
        for (const actor of actors)
            if (actor?.GetActorType() === EElementActorType.Template)
                rebuild(templates, actor as unknown as TemplateActor);
    };
    channel.OnNewTemplate = (text, id, template) => {
        const opened = templates.open(text);
        if (!opened) return console.error("The template's module file describes no template");
        id.value = opened.id;
        template.value = templates.resourceOf(opened.template, IDENTITY);
    };

    const rowOf = (node: OutlineNode): Row | undefined => {
        const parentKey = node.GetOwnID();
        const folder = node.GetFolder();
        if (folder) return { parentKey, key: node.GetID(), folder: emptyFolder(node.GetText(), folder.IsFold()) };
        const actor = actorOf(node);
        if (!actor) return undefined;
        const id = identify(actor);
        const element: Element = {
            id,
            name: node.GetText(),
            hidden: node.IsHide(),
            frozen: node.IsFreeze(),
            matrix: Array.from(actor.GetActorMatrix()),
            materials: materials.paintingOf(id),
            content: contentOf(actor, templates),
        };
        return { parentKey, element };
    };

    return {
        name: "outline",
        schema: StoredOutline,
        idsIn: (top) => {
            const owned: number[] = [];
            for (const { item } of flatten(top).elements) {
                owned.push(item.id);
                pushAll(owned, partIdsOf(item.content));
            }
            return owned;
        },
        load(top) {
            const placed = flatten(top);
            templates.clear();
            for (const { item } of placed.elements) {
                materials.paint(item.id, item.materials);
                if (item.content.kind === "template")
                    for (const part of item.content.parts) materials.paint(part.id, part.materials);
            }
            channel.CreateOutlineFolder(placed.folders.map((each) => ({ ...placeOf(each), bFold: each.item.folded })));
            for (const each of placed.elements) build(channel, templates, each);
            channel.OverInitOutline();
            elements.load(placed.elements, claimActors(listOutline(channel), placed.elements, templates));
        },
        save: () => elements.save(listOutline(channel).map(rowOf).filter(isPresent)),
    };
}

function partIdsOf(content: Content): number[] {
    return content.kind === "template" ? content.parts.map(({ id }) => id) : [];
}

/** The designer changed parameters in the property page, or an undo gave them back. */
function rebuild(templates: Templates, actor: TemplateActor): void {
    const changed = actor.GetTemplateParamList();
    const template = templates.find(actor.GetTSID());
    if (!template || !templates.change(template, changed)) return;
    actor.UpdateTemplateProperty(templates.resourceOf(template, placeOfTemplate(actor, template)));
}

function placeOfTemplate(actor: TemplateActor, template: NonNullable<ReturnType<Templates["find"]>>): number[] {
    const first = actor.GetMeshComponentList().find((part) => part !== null);
    return first ? frameOf(template, first.GetMatrix()) : Array.from(actor.GetActorMatrix());
}

function contentOf(actor: Actor, templates: Templates): Content {
    const type = actor.GetActorType();
    switch (type) {
        case EElementActorType.Library:
            return { kind: "library", path: actor.GetElementDataForTS()[0] };
        case EElementActorType.Light: {
            const light = actor as LightActor;
            const values: { value?: LightValues } = {};
            light.GetLightParam(values);
            return { kind: "light", shape: LIGHT_SHAPES[light.LightType], values: values.value! };
        }
        case EElementActorType.Sketch:
            return { kind: "sketch", data: actor.GetElementData() };
        case EElementActorType.ImportMesh:
            return { kind: "import", data: actor.GetElementData() };
        case EElementActorType.Line:
            return { kind: "line", data: actor.GetElementData() };
        case EElementActorType.Template: {
            const template = templates.find(actor.GetTSID());
            const frame = template
                ? placeOfTemplate(actor as TemplateActor, template)
                : Array.from(actor.GetActorMatrix());
            if (!template) return { kind: "template", module: "", values: {}, parts: [], frame };
            const parts = template.parts.map((id) => ({ id, materials: templates.paintingOf(id) }));
            return { kind: "template", module: template.module, values: { ...template.values }, parts, frame };
        }
        default:
            // Leaving it out would lose it without a word.
            throw new Error(`An element of the kind ${EElementActorType[type]} cannot be saved`);
    }
}

function build(channel: ElementChannel, templates: Templates, placed: Placed<Element>): void {
    const { id, hidden, frozen, matrix, materials, content } = placed.item;
    const outline = { ...placeOf(placed), TSID: id, bHide: hidden, bFreeze: frozen };
    switch (content.kind) {
        case "library": {
            const painted = Array.from(materials.entries()).filter(([, material]) => material !== OWN_MATERIAL);
            const model = { ObjectID: id, LoadPath: content.path, OverrideMaterialMap: new Map(painted) };
            return channel.InitLibrary({ ...model, Matrix: matrix, LibraryScale: scaleOf(matrix) }, outline);
        }
        case "light":
            return channel.InitLight(
                LIGHT_SHAPES.indexOf(content.shape),
                { ...content.values, TSID: id, Matrix: matrix },
                outline,
            );
        case "template": {
            const parts = content.parts.map((part) => part.id);
            const template = templates.restore(id, content.module, content.values, parts);
            return channel.InitTemplate(id, templates.resourceOf(template, content.frame), outline);
        }
        case "sketch":
        case "import":
        case "line":
            return channel.InitExtendedData(DATA_TYPES[content.kind], outline, matrix, content.data);
    }
}

/**
 * Sketches, imports and mouldings are built without their id and painting. Those of one folder that have the same data are
 * built or refused alike, so they are told apart by their order. Answers the ids of all that was built.
 */
function claimActors(nodes: OutlineNode[], placed: Placed<Element>[], templates: Templates): IdMap<boolean> {
    const likeness = (parentKey: string, content: Content) => JSON.stringify([parentKey, content]);
    const waiting = new IdMap<Element[], string>();
    for (const { item, parentKey } of placed.filter(({ item }) => item.content.kind in DATA_TYPES)) {
        const key = likeness(parentKey, item.content);
        if (waiting.get(key)?.push(item) === undefined) waiting.set(key, [item]);
    }

    const builtIds = new IdMap<boolean>();
    for (const node of nodes) {
        const actor = actorOf(node);
        if (!actor) continue;
        const element =
            actor.GetTSID() <= 0 && waiting.get(likeness(node.GetOwnID(), contentOf(actor, templates)))?.shift();
        if (element) {
            actor.SetTSID(element.id);
            if (element.materials.length > 0) actor.SetSavedMaterialIDs(element.materials);
        }
        builtIds.set(actor.GetTSID(), true);
    }
    return builtIds;
}

function placeOf({ item, key, parentKey, index }: Placed<Folder | Element>) {
    return { GUID: key, OwnGUID: parentKey, Text: item.name, InitIndex: index };
}

function listOutline(channel: ElementChannel): OutlineNode[] {
    const nodes: { value: (OutlineNode | null)[] } = { value: [] };
    channel.GetOutlineDataList(nodes);
    return nodes.value.filter(isPresent);
}

function actorOf(node: OutlineNode): Actor | undefined {
    return node.GetElement()?.GetActor() ?? undefined;
}

function isPresent<T>(value: T | null | undefined): value is T {
    return value !== null && value !== undefined;
}
