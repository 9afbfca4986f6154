import type {
    Actor,
    ElementChannel,
    ElementPlace,
    LightActor,
    OutlineNode,
    TemplateActor,
} from "../src/channels/elementChannel";
import { connectElements } from "../src/channels/elements";
import { connectMaterials, type MaterialChannel } from "../src/channels/materials";
import * as views from "../src/channels/views";
import { Ids } from "../src/document/ids";
import { Materials } from "../src/document/materials";
import { type Section, SolutionFile } from "../src/document/solutionFile";
import { multiply } from "../src/document/templates";
import {
    EElementActorType,
    EElementSyncType,
    EInputWorkType,
    type ElementTemplateParam,
    type PhotoCamera,
    type ResourceTemplate,
} from "../src/native/api";

export const IDENTITY = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];
export const MISSING_IMPORT = "lost";

export function camera(fields: Partial<PhotoCamera>): PhotoCamera {
    return {
        Index: 0,
        bDelete: false,
        Name: "",
        Target: { X: 0, Y: 0, Z: 0 },
        LookAtDir: { X: 1, Y: 0, Z: 0 },
        FOV: 90,
        ...fields,
    };
}

/** The whole document, connected to channels that behave like the native ones and note what they are told. */
export class FakeScene {
    readonly calls: [name: string, ...values: unknown[]][] = [];
    readonly ids = new Ids();
    readonly materials = new Materials(this.ids);
    readonly file: SolutionFile;
    nodes: OutlineNode[] = [];
    work = EInputWorkType.Scene;
    standpoint = camera({});

    readonly material: MaterialChannel = {
        InitMaterialList: this.noting("InitMaterialList"),
        InitDefaultMaterial: this.noting("InitDefaultMaterial"),
    };

    readonly solution: views.ViewpointChannel & views.CameraChannel & views.EnvironmentChannel & views.VideoChannel = {
        GetWorkType: () => this.work,
        GetCharacterCamera: () => this.standpoint,
        InitCharacterCamera: (view) => (this.standpoint = camera({ ...view, FOV: view.FOV! + 1e-6 })),
        InitPhotoCamera: this.noting("InitPhotoCamera"),
        UpdatePhotoCamera: this.noting("UpdatePhotoCamera"),
        InitEnvironment: this.noting("InitEnvironment"),
        InitVideo: this.noting("InitVideo"),
    };

    readonly element: ElementChannel = {
        CreateOutlineFolder: (folders) => {
            this.nodes = folders.map((folder) => node(folder, { GetFolder: () => ({ IsFold: () => folder.bFold }) }));
        },
        InitLibrary: (model, place) => {
            this.calls.push(["InitLibrary", model]);
            const path = { GetElementDataForTS: () => [model.LoadPath] };
            this.place(EElementActorType.Library, place, model.Matrix, path).SetTSID(model.ObjectID);
        },
        InitLight: (LightType, light, place) => {
            const values: Partial<LightActor> = { LightType, GetLightParam: (box) => (box.value = light) };
            this.place(EElementActorType.Light, place, light.Matrix, values).SetTSID(light.TSID);
        },
        InitExtendedData: (type, place, matrix, data) => {
            if (data[0] !== MISSING_IMPORT) this.place(type, place, matrix, { GetElementData: () => data });
        },
        InitTemplate: (id, template, place) => {
            this.calls.push(["InitTemplate", id, template]);
            this.placeTemplate(template, place).SetTSID(id);
        },
        OverInitOutline: () => {},
        GetOutlineDataList: (box) => (box.value = this.nodes),
    };

    constructor(...more: Section[]) {
        this.file = new SolutionFile(this.ids, [
            connectMaterials(this.material, this.materials),
            ...more,
            connectElements(this.element, this.ids, this.materials),
            views.connectEnvironment(this.solution),
            views.connectCameras(this.solution),
            views.connectViewpoint(this.solution),
            views.connectVideo(this.solution),
        ]);
    }

    place(type: EElementActorType, place: Partial<ElementPlace>, matrix: number[], own: Partial<Actor>) {
        let id = -1;
        const actor = {
            IsValid: () => true,
            GetActorType: () => type,
            GetTSID: () => id,
            SetTSID: (given: number) => (id = given),
            // A matrix is taken apart on its way in, and never comes back exactly.
            GetActorMatrix: () => matrix.map((value) => value + 1e-9),
            GetElementData: () => [],
            GetElementDataForTS: () => [],
            SetSavedMaterialIDs: (slots: number[]) => this.calls.push(["SetSavedMaterialIDs", id, slots]),
            ...own,
        };
        this.nodes.push(node(place, { GetElement: () => ({ GetActor: () => actor }) }));
        return actor;
    }

    /** As native code builds one: its parts stand where their matrices say, and the designer may move it as a whole. */
    placeTemplate(template: ResourceTemplate, place: Partial<ElementPlace> = {}) {
        let parts = partsOf(template);
        const edits: ElementTemplateParam[] = [];
        const actor = this.place(EElementActorType.Template, place, IDENTITY, {
            GetTemplateParamList: () => edits.splice(0),
            UpdateTemplateProperty: (rebuilt: ResourceTemplate) => {
                this.calls.push(["UpdateTemplateProperty", rebuilt]);
                parts = partsOf(rebuilt);
                // The parts come in world space, and the template loses its own turn.
                moved = IDENTITY;
            },
            GetMeshComponentList: () =>
                parts.map((part) => ({ GetMatrix: () => multiply(part.Matrix, moved), GetTSID: () => part.ObjectID })),
        } as Partial<TemplateActor>) as unknown as TemplateActor;
        let moved = IDENTITY;
        return Object.assign(actor, {
            moveBy: (matrix: number[]) => (moved = multiply(moved, matrix)),
            edit: (ParamKey: string, Value: number) => {
                edits.push({ Name: "", ParamKey, ValueStr: "", Value, bNumberValue: true });
                this.element.OnSyncElementProperty!([actor as never], EElementSyncType.Property);
            },
        });
    }

    told(name: string): unknown[][] {
        return this.calls.filter(([called]) => called === name).map(([, ...values]) => values);
    }

    saved() {
        return JSON.parse(this.file.save());
    }

    private noting(name: string) {
        return (...values: unknown[]) => void this.calls.push([name, ...values]);
    }
}

function partsOf({ GeometryList, LibraryList }: ResourceTemplate): { ObjectID: number; Matrix: number[] }[] {
    return [...GeometryList, ...LibraryList];
}

function node(place: Partial<ElementPlace>, own: Partial<OutlineNode>): OutlineNode {
    return {
        GetID: () => place.GUID ?? "",
        GetOwnID: () => place.OwnGUID ?? "",
        GetText: () => place.Text ?? "",
        IsHide: () => place.bHide ?? false,
        IsFreeze: () => place.bFreeze ?? false,
        GetFolder: () => null,
        GetElement: () => null,
        ...own,
    };
}
