import * as v from "valibot";
import { Finite, Id, Whole } from "../document/values";
import { OrderedMap } from "../document/idMap";
import { listOf, MOST, tooMany } from "../document/limits";
import type { Section } from "../document/solutionFile";
import {
    DEFAULT_DOOR,
    DEFAULT_WINDOW,
    fit,
    type FittingModel,
    type Pane,
    panesOf,
    parseBoxFile,
    THINNEST_SIDE,
} from "../home/shell/fittings";
import type { Opening } from "../home/shell/openings";
import type { ResourceLibrary, SceneElementReplaceHome, TypeScriptChannelElement } from "../native/api";
import { pushAll } from "../geometry/lists";

// The doors and windows that stand in the home's openings. Each pane of an opening holds the default door or window
// until the designer swaps another model into it; the swap is kept with the solution.

const Positive = v.pipe(Finite, v.minValue(THINNEST_SIDE));
const Choice = v.object({
    hole: Id,
    index: Whole,
    url: v.string(),
    logo: v.string(),
    size: v.tuple([Positive, Positive, Positive]),
});
export const StoredFittings = v.optional(listOf(Choice, MOST.fittings, "fittings"), []);
export type StoredFittings = v.InferOutput<typeof StoredFittings>;

const keyOf = (hole: number, index: number) => `${hole}:${index}`;
const panesOfAll = (openings: readonly Opening[]): Pane[] => {
    const panes: Pane[] = [];
    for (const opening of openings) pushAll(panes, panesOf(opening));
    return panes;
};

export class Fittings {
    private readonly chosen = new OrderedMap<string, FittingModel>();
    private openings: readonly Opening[] = [];

    modelFor({ opening, index, isDoor }: Pane): FittingModel {
        return this.chosen.get(keyOf(opening.widget.id, index)) ?? (isDoor ? DEFAULT_DOOR : DEFAULT_WINDOW);
    }

    /** The models of every pane, as the 3D home shows them; the openings are remembered for the swaps to come. */
    librariesFor(openings: readonly Opening[]): ResourceLibrary[] {
        this.openings = openings;
        return panesOfAll(openings).map((pane) => libraryOf(pane, this.modelFor(pane)));
    }

    /**
     * Shows another model in a pane: the element standing there goes and the new one comes. A confirmed swap is kept;
     * a preview changes nothing that is saved. Nothing for a pane that the home does not have.
     */
    replace(record: SceneElementReplaceHome): { deleted: number[]; libraries: ResourceLibrary[] } {
        const pane = panesOfAll(this.openings.filter(({ widget }) => widget.id === record.HoleID)).find(
            ({ index }) => index === record.Index,
        );
        if (!pane) return { deleted: [], libraries: [] };
        const standing = this.modelFor(pane);
        const model: FittingModel = {
            url: record.ReplaceUrl,
            logo: record.ReplaceLogo,
            size: parseBoxFile(record.SizeData) ?? standing.size,
        };
        if (record.bConfirm) {
            const key = keyOf(record.HoleID, record.Index);
            // The editor stops at the bound before it asks; this keeps any other way from passing it.
            const count = this.countWith(record.HoleID, record.Index);
            if (count > MOST.fittings) {
                console.warn(`The swap into ${key} is not kept: ${tooMany(count, "fittings", MOST.fittings)}`);
                return { deleted: [], libraries: [] };
            }
            this.chosen.set(key, model);
        }
        return { deleted: [pane.id], libraries: [libraryOf(pane, model)] };
    }

    /** How many swaps the solution would keep with one into this pane. */
    countWith(hole: number, index: number): number {
        return this.chosen.size + (this.chosen.has(keyOf(hole, index)) ? 0 : 1);
    }

    load(stored: StoredFittings): void {
        this.chosen.clear();
        for (const { hole, index, url, logo, size } of stored) this.chosen.set(keyOf(hole, index), { url, logo, size });
    }

    save(): StoredFittings {
        return this.chosen.entryList().map(([key, { url, logo, size }]) => {
            const [hole, index] = key.split(":").map(Number);
            return { hole, index, url, logo, size: [size[0], size[1], size[2]] as [number, number, number] };
        });
    }
}

/** The element of a pane, with the tags by which the placing of a door or window finds the opening. */
export function libraryOf(pane: Pane, model: FittingModel): ResourceLibrary {
    const { matrix, scale } = fit(pane, model);
    const hole = pane.opening.widget.id;
    return {
        ObjectID: pane.id,
        LoadPath: model.url,
        Matrix: matrix,
        LibraryScale: { X: scale[0], Y: scale[1], Z: scale[2] },
        TagList: [
            pane.isDoor ? "hole-door" : "hole-window",
            `holeid:${hole}`,
            `index:${pane.index}`,
            `url:${model.url}`,
            `${pane.isDoor ? "door-logo:" : "window-left-logo:"}${model.logo}`,
        ],
        OverrideMaterialMap: new Map(),
    };
}

export function connectFittings(
    channel: Pick<TypeScriptChannelElement, "OnReplaceHomeHoleRef" | "OnCountFittingsWith">,
    fittings: Fittings,
): Section<StoredFittings> {
    channel.OnReplaceHomeHoleRef = (record, deleted, libraries) => {
        const answer = fittings.replace(record);
        deleted.value = answer.deleted;
        libraries.value = answer.libraries;
    };
    channel.OnCountFittingsWith = (hole, index, count) => {
        count.value = fittings.countWith(hole, index);
    };
    return {
        name: "fittings",
        schema: StoredFittings,
        load: (stored) => fittings.load(stored),
        save: () => fittings.save(),
    };
}
