import type { LightValues } from "../document/elements";
import type * as api from "../native/api";

// As much of the Element channel, its actors and its outline as the document uses.

export interface Actor extends Pick<api.ElementActor, "GetActorType" | "GetTSID" | "SetTSID"> {
    GetActorMatrix(): api.Matrix;
    GetElementData(): string[];
    GetElementDataForTS(): string[];
    SetSavedMaterialIDs(ids: number[]): void;
}

export interface LightActor extends Actor {
    readonly LightType: number;
    GetLightParam(values: Partial<api.Box<LightValues>>): void;
}

export interface TemplateActor extends Actor, Pick<api.ElementActorTemplate, "GetTemplateParamList"> {
    UpdateTemplateProperty(template: api.ResourceTemplate): void;
    GetMeshComponentList(): (Pick<api.ElementMeshComponent, "GetMatrix" | "GetTSID"> | null)[];
}

export interface OutlineNode {
    GetID(): string;
    GetOwnID(): string;
    GetText(): string;
    IsHide(): boolean;
    IsFreeze(): boolean;
    GetFolder(): { IsFold(): boolean } | null;
    GetElement(): { GetActor(): Actor | null } | null;
}

interface Place {
    GUID: string;
    OwnGUID: string;
    Text: string;
    InitIndex: number;
}

export interface ElementPlace extends Place {
    TSID: number;
    bHide: boolean;
    bFreeze: boolean;
}

export interface ElementChannel extends Pick<api.TypeScriptChannelElement, "OnSyncElementProperty" | "OnNewTemplate"> {
    CreateOutlineFolder(folders: (Place & { bFold: boolean })[]): void;
    InitLibrary(model: Omit<api.ResourceLibrary, "TagList">, place: ElementPlace): void;
    InitLight(type: number, light: LightValues & { TSID: number; Matrix: api.Matrix }, place: ElementPlace): void;
    InitTemplate(id: number, template: api.ResourceTemplate, place: ElementPlace): void;
    InitExtendedData(type: api.EElementActorType, place: ElementPlace, matrix: api.Matrix, data: string[]): void;
    OverInitOutline(): void;
    GetOutlineDataList(nodes: Partial<api.Box<(OutlineNode | null)[]>>): void;
}
