import * as v from "valibot";
import { type Color, Finite, Whole } from "./values";
import { readJson } from "./json";

const Rgba = v.object({ r: Finite, g: Finite, b: Finite, a: v.optional(Finite, 1) });

const Texture = v.object({
    url: v.string(),
    wrapX: v.optional(Whole, 0),
    wrapY: v.optional(Whole, 0),
    repeatX: v.optional(Finite, 1),
    repeatY: v.optional(Finite, 1),
    rotation: v.optional(Finite, 0),
});

/** A material as the library, the user centre and a solution keep it. Keys that are not listed here are kept too. */
export const MaterialDescription = v.looseObject({
    type: v.pipe(v.string(), v.nonEmpty()),
    /** The library's finished material. With one, the values below only colour the material's tile. */
    ref: v.optional(v.string()),
    icon: v.optional(v.string()),
    color: v.optional(Rgba, { r: 1, g: 1, b: 1 }),
    baseColorluminance: v.optional(Finite, 0),
    baseColorSaturability: v.optional(Finite, 1),
    matalness: v.optional(Finite, 0),
    roughness: v.optional(Finite, 0.5),
    selfLuminous: v.optional(Finite, 0),
    texture: v.optional(Texture),
});
export type MaterialDescription = v.InferOutput<typeof MaterialDescription>;

/** Nothing for a text that describes no material. A given reference replaces the text's own. */
export function readDescription(text: string, ref?: string): MaterialDescription | undefined {
    try {
        const given = readJson(text) as object;
        return v.parse(MaterialDescription, ref ? { ...given, ref } : given);
    } catch {
        return undefined;
    }
}

/** The colour after its saturation and brightness have been applied, in linear light. */
export function baseColorOf({ color, baseColorSaturability, baseColorluminance }: MaterialDescription): Color {
    const grey = 0.2126 * color.r + 0.7152 * color.g + 0.0722 * color.b;
    const adjusted = (channel: number) =>
        clampToUnit((channel + (grey - channel) * (1 - baseColorSaturability)) * (1 + baseColorluminance));
    return { R: adjusted(color.r), G: adjusted(color.g), B: adjusted(color.b), A: clampToUnit(color.a) };
}

export interface ShadingParameters {
    scalars: Record<string, number>;
    vectors: Record<string, Color>;
}

/** The description in the renderers' own parameters. */
export function shadingOf(description: MaterialDescription): ShadingParameters {
    const color = baseColorOf(description);
    const glow = Math.max(0, description.selfLuminous);
    const shading: ShadingParameters = {
        scalars: { Metallic: clampToUnit(description.matalness), Roughness: clampToUnit(description.roughness) },
        vectors: { Color: color, Emissive: { R: color.R * glow, G: color.G * glow, B: color.B * glow, A: 1 } },
    };
    if (description.texture) {
        shading.scalars.UVRotation = description.texture.rotation;
        shading.vectors.UVScale = { R: description.texture.repeatX, G: description.texture.repeatY, B: 0, A: 0 };
    }
    return shading;
}

function clampToUnit(value: number): number {
    return Math.min(1, Math.max(0, value));
}
