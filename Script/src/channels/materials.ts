import { baseColorOf, readDescription, shadingOf } from "../document/materialDescription";
import {
    type Material,
    type Materials,
    NO_MATERIAL,
    StoredMaterials,
    type Surface,
    textOf,
} from "../document/materials";
import { MOST, tooMany } from "../document/limits";
import type { Section } from "../document/solutionFile";
import type { Box, Handle, TypeScriptChannelMaterial } from "../native/api";

type MaterialInfo = Partial<ReturnType<typeof infoOf>>;

export interface MaterialChannel extends Omit<TypeScriptChannelMaterial, keyof Handle | "GetMaterialList"> {
    InitMaterialList(materials: Map<number, MaterialInfo>, replaceAll: boolean): void;
    InitDefaultMaterial(): void;
}

/** By the type that `OnSetDefaultMaterialInTS` gives. */
const SURFACES: readonly Surface[] = ["floor", "wall"];
const ACCEPTED = 0;
/** An entry without a name and a reference tells native code that the material is deleted. */
const DELETED: MaterialInfo = { Name: "", Ref: "" };

export function connectMaterials(channel: MaterialChannel, materials: Materials): Section<StoredMaterials> {
    answerListChanges(channel, materials);
    answerPainting(channel, materials);
    return {
        name: "materials",
        schema: StoredMaterials,
        idsIn: ({ list }) => list.map(({ id }) => id),
        load(stored) {
            materials.load(stored);
            channel.InitMaterialList(infosOf(stored.list, materials), true);
            channel.InitDefaultMaterial();
        },
        save: () => materials.save(),
    };
}

function answerListChanges(channel: MaterialChannel, materials: Materials): void {
    const create = (name: string, text: string, ref?: string): Material | undefined => {
        // The editor stops at the bound before it asks; this keeps any other way from passing it.
        if (materials.list().length >= MOST.materials) {
            console.warn(
                `The material "${name}" is not made: ${tooMany(MOST.materials + 1, "materials", MOST.materials)}`,
            );
            return undefined;
        }
        const description = readDescription(text, ref);
        if (!description) console.error(`The data of the material "${name}" cannot be read`);
        return description && materials.add(name, description);
    };
    const announce = (material: Material | undefined): number => {
        if (material) channel.InitMaterialList(infosOf([material], materials), false);
        return material?.id ?? NO_MATERIAL;
    };
    const createFromText = (name: string, text: string, id: Box<number>) => {
        id.value = announce(create(name, text));
    };

    channel.OnNewMaterialFormData = createFromText;
    channel.OnNewMaterialFormCollection = createFromText;
    channel.OnNewMaterialFormUserCenter = createFromText;
    channel.OnNewMaterialFormLibrary = (name, ref, text, id) => {
        // A second click on a tile can start a second download before the first has arrived.
        const known = materials.list().find(({ description }) => description.ref === ref);
        id.value = known?.id ?? announce(create(name, text, ref));
    };
    // Not announced: native code still has its entry, and files it under the id that it is given.
    channel.OnNewMaterialFormStack = (name, text, id) => {
        id.value = (materials.revive(name, text) ?? create(name, text))?.id ?? NO_MATERIAL;
    };
    channel.OnDeleteMaterial = (id) => {
        materials.delete(id);
        channel.InitMaterialList(new Map([[id, DELETED]]), false);
    };
    channel.OnGetSerializeMaterial = (id, text) => {
        const material = materials.find(id);
        if (material) text.value = textOf(material);
    };
    channel.OnSetDefaultMaterialInTS = (type, id) => {
        if (type in SURFACES) materials.setDefault(SURFACES[type], id);
    };
}

function answerPainting(channel: MaterialChannel, materials: Materials): void {
    channel.OnSetEntityMaterial = (objectId, slots, result) => {
        // A solution keeps no more slots of one object; the editor stops before it asks.
        if (slots.length <= MOST.parts && materials.paint(objectId, slots)) result.value = ACCEPTED;
    };
    channel.OnSetEntityMaterialParam = (id, instance, picture, result) => {
        const description = materials.find(id)?.description;
        if (!description || !instance) return;
        const { scalars, vectors } = shadingOf(description);
        for (const name in scalars) instance.SetScalarParameterValue(name, scalars[name]);
        for (const name in vectors) instance.SetVectorParameterValue(name, vectors[name]);
        const { texture } = description;
        if (texture) picture.value = { Url: texture.url, WrapX: texture.wrapX, WrapY: texture.wrapY };
        result.value = ACCEPTED;
    };
}

function infosOf(list: Material[], materials: Materials): Map<number, MaterialInfo> {
    return new Map(list.map((material) => [material.id, infoOf(material, materials.isDefault(material.id))]));
}

function infoOf({ name, description }: Material, isDefault: boolean) {
    return {
        Name: name,
        Icon: description.icon ?? description.texture?.url ?? "",
        Color: baseColorOf(description),
        Ref: description.ref ?? "",
        Type: description.type,
        Default: isDefault,
    };
}
