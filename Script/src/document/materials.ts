import * as v from "valibot";
import { IdMap, OrderedMap } from "./idMap";
import type { Ids } from "./ids";
import { listOf, MOST } from "./limits";
import { MaterialDescription } from "./materialDescription";
import { Id, Whole } from "./values";

export const NO_MATERIAL = -1;
/** In a slot: the material that the model came with. */
export const OWN_MATERIAL = -10;

export type Surface = "floor" | "wall";

const Material = v.object({ id: Id, name: v.string(), description: MaterialDescription });
export type Material = v.InferOutput<typeof Material>;

export const StoredMaterials = v.optional(
    v.object({
        list: listOf(Material, MOST.materials, "materials"),
        defaults: v.object({ floor: Whole, wall: Whole }),
    }),
    { list: [], defaults: { floor: NO_MATERIAL, wall: NO_MATERIAL } },
);
export type StoredMaterials = v.InferOutput<typeof StoredMaterials>;

/** The materials of a solution, and which of them each object wears. */
export class Materials {
    /** Deleted ones too, so that an undo puts each back in its place. */
    private all = new OrderedMap<number, Material>();
    /** The latest deletion is last. */
    private deleted: Material[] = [];
    private defaults = { floor: NO_MATERIAL, wall: NO_MATERIAL };
    /** A material id per slot, by the id of an element, a template's child or a surface of the home. */
    private paintings = new IdMap<readonly number[]>();

    constructor(private readonly ids: Ids) {}

    /** Also a deleted one, which the undo stack may still show. */
    find(id: number): Material | undefined {
        return this.all.get(id);
    }

    list(): Material[] {
        return this.all.valueList().filter((material) => !this.deleted.includes(material));
    }

    add(name: string, description: MaterialDescription): Material {
        const material = { id: this.ids.next(), name: name || description.type, description };
        this.all.set(material.id, material);
        return material;
    }

    delete(id: number): void {
        const material = this.all.get(id);
        if (material && !this.deleted.includes(material)) this.deleted.push(material);
    }

    /** Undoes the latest deletion of a material with this name and text. */
    revive(name: string, text: string): Material | undefined {
        const revived = this.deleted.filter((material) => material.name === name && textOf(material) === text).pop();
        this.deleted = this.deleted.filter((material) => material !== revived);
        return revived;
    }

    setDefault(surface: Surface, id: number): void {
        this.defaults[surface] = id;
    }

    isDefault(id: number): boolean {
        return id === this.defaults.floor || id === this.defaults.wall;
    }

    /** The material that a slot of the home shows: its own while that exists, else the default, else `NO_MATERIAL`. */
    shownOn(surface: Surface, id: number): number {
        const exists = (each: number) => this.all.has(each) && !this.deleted.some((material) => material.id === each);
        return [id, this.defaults[surface]].find(exists) ?? NO_MATERIAL;
    }

    /** False for an id that no object can have. Whoever owns the object saves and restores its painting. */
    paint(objectId: number, slots: readonly number[]): boolean {
        if (!this.ids.wasGiven(objectId)) return false;
        this.paintings.set(objectId, slots.slice());
        return true;
    }

    /** Empty for an object that was never painted. */
    paintingOf(objectId: number): number[] {
        return this.paintings.get(objectId)?.slice() ?? [];
    }

    load({ list, defaults }: StoredMaterials): void {
        this.all = new OrderedMap(list.map((material) => [material.id, material] as const));
        this.deleted = [];
        this.defaults = { ...defaults };
        this.paintings.clear();
    }

    save(): StoredMaterials {
        return { list: this.list(), defaults: { ...this.defaults } };
    }
}

/** What the user centre keeps of a material. Read again, it gives the same description. */
export function textOf(material: Material): string {
    return JSON.stringify(material.description);
}
