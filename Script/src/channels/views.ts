import * as v from "valibot";
import { listOf, MOST } from "../document/limits";
import type { Section } from "../document/solutionFile";
import { Camera, Environment, isSameView, Video, View } from "../document/views";
import {
    EInputWorkType,
    type PhotoCamera,
    type TypeScriptChannelSolution as Channel,
    type VideoPath,
} from "../native/api";

export type ViewpointChannel = Pick<Channel, "GetCharacterCamera" | "GetWorkType" | "InitCharacterCamera">;

export interface CameraChannel extends Pick<Channel, "OnUpdateCamera"> {
    InitPhotoCamera(list: Camera[]): void;
    UpdatePhotoCamera(camera: PhotoCamera): void;
}

export interface VideoChannel extends Pick<Channel, "OnUpdateVideo"> {
    InitVideo(path: Partial<VideoPath>): void;
}

export interface EnvironmentChannel extends Pick<Channel, "OnSaveEnvironment"> {
    InitEnvironment(values: Environment): void;
}

/** Where the designer stands in the 3D scene. */
export function connectViewpoint(channel: ViewpointChannel): Section<View | null> {
    let lastSeen: View | null = null;
    return {
        name: "viewpoint",
        schema: v.nullish(View, null),
        load(stored) {
            lastSeen = stored;
            if (stored) channel.InitCharacterCamera(stored);
        },
        save() {
            // Over the plan and in the design work the same camera looks straight down on a storey: the last view
            // of the scene is kept.
            const work = channel.GetWorkType();
            if (work === EInputWorkType.Home || work === EInputWorkType.Design) return lastSeen;
            const now = channel.GetCharacterCamera();
            if (!lastSeen || !isSameView(lastSeen, now)) lastSeen = now;
            return lastSeen;
        },
    };
}

/** The views that the designer has kept for photographs. Native code changes its list only when told to. */
export function connectCameras(channel: CameraChannel): Section<Camera[]> {
    let cameras: Camera[] = [];
    channel.OnUpdateCamera = (change) => {
        if (change.Index < 0) return;
        // An index past the end would leave a gap in both lists.
        const index = Math.min(change.Index, cameras.length);
        if (change.bDelete) cameras.splice(index, 1);
        else cameras[index] = change;
        channel.UpdatePhotoCamera({ ...change, Index: index });
    };
    return {
        name: "cameras",
        schema: v.optional(listOf(Camera, MOST.cameras, "cameras"), []),
        load(stored) {
            cameras = stored.slice();
            channel.InitPhotoCamera(cameras);
        },
        save: () => cameras,
    };
}

/** Sky, sun and exposure. Without stored values the application's own stay in force. */
export function connectEnvironment(channel: EnvironmentChannel): Section<Environment | null> {
    let environment: Environment | null = null;
    channel.OnSaveEnvironment = (values) => {
        environment = values;
    };
    return {
        name: "environment",
        schema: v.nullish(Environment, null),
        load(stored) {
            environment = stored;
            if (stored) channel.InitEnvironment(stored);
        },
        save: () => environment,
    };
}

/** The film's path. A solution without keys has no member, as files from before films were kept. */
export function connectVideo(channel: VideoChannel): Section<Video | undefined> {
    let video: Video | undefined;
    channel.OnUpdateVideo = (path) => {
        video = path.Keys.length > 0 ? { SegmentSeconds: path.SegmentSeconds, Keys: path.Keys } : undefined;
    };
    return {
        name: "video",
        schema: v.optional(Video),
        load(stored) {
            video = stored;
            channel.InitVideo(stored ?? { Keys: [] });
        },
        save: () => video,
    };
}
