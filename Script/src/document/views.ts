import * as v from "valibot";
import { listOf, MOST } from "./limits";
import { Color, Finite, nearlyEqual, Point } from "./values";

/** `Target` is where the camera stands, and `FOV` its horizontal field of view. */
export const View = v.object({ Target: Point, LookAtDir: Point, FOV: Finite });
export type View = v.InferOutput<typeof View>;

export const Camera = v.object({ Name: v.string(), ...View.entries });
export type Camera = v.InferOutput<typeof Camera>;

export const Rotation = v.object({ Pitch: Finite, Yaw: Finite, Roll: Finite });

/** The path of the solution's film: a pose of the camera for each key, reached `SegmentSeconds` after the last. */
export const Video = v.object({
    SegmentSeconds: Finite,
    Keys: listOf(v.object({ Location: Point, Rotation }), MOST.keys, "keys of the film"),
});
export type Video = v.InferOutput<typeof Video>;

export const Environment = v.object({
    EnableSky: v.boolean(),
    SkyColor: Color,
    SkyIntensity: Finite,
    SkyBounce: Finite,
    EnableSun: v.boolean(),
    SunShadow: v.boolean(),
    SunIntensity: Finite,
    SunBounce: Finite,
    SunColor: Color,
    SunTemperature: Finite,
    SunPitch: Finite,
    SunYaw: Finite,
    EnableExposure: v.boolean(),
    AutoExposure: v.boolean(),
    ExposureCompensation: Finite,
});
export type Environment = v.InferOutput<typeof Environment>;

export function isSameView(a: View, b: View): boolean {
    const numbers = ({ Target: at, LookAtDir: to, FOV }: View) => [at.X, at.Y, at.Z, to.X, to.Y, to.Z, FOV];
    return nearlyEqual(numbers(a), numbers(b));
}
