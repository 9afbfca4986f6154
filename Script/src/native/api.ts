// What native code offers to the script. Generated: change the C++ lists and build the target ScriptApi.

/** An out parameter: the callee writes `value`, the caller reads it afterwards. */
export interface Box<T> {
    value: T;
}

/** A native object. Any other call on one that has been destroyed throws. */
export interface Handle {
    IsValid(): boolean;
}

export interface NativeEvent<Listener> {
    /** Answers the token that `Remove` takes. */
    Add(listener: Listener): number;
    Remove(token: number): void;
}

export interface CaptureRenderTarget extends Handle {
    readonly OnSaveToDiskFinished_BP: NativeEvent<(SavePath: string) => void>;
    Initilize(Size: Vector2D, Location: Vector, Rotator: Rotator, FOV: number, ScenePercentage: number, bInTile: boolean, bInAsync: boolean, PP: Handle | null): void;
    IsInitilized(): boolean;
    Capture(PreCaptureFrameNum: number): void;
    CaptureFromLocationAndRotation(Location: Vector, Rotator: Rotator, PreCaptureFrameNum: number): void;
    GetRTT2D(): TextureRenderTarget2D | null;
    ResizeRenderTarget(Size: Vector2D): void;
    SaveToDisk(path: string, CubeFace: ECubeFaceEx, ImageFormat: EImageFormatEx, Quility: number): void;
    SaveToDiskAsync(path: string, CubeFace: ECubeFaceEx, ImageFormat: EImageFormatEx, Quility: number): void;
    SetScreenPercentage(screenPercentage: number): void;
    SetWorldPause(NewPause: boolean): void;
    Destroy(): void;
}

export interface CubeMapCutInfo {
    id: number;
    name: string;
    location: Vector;
    rotation: Rotator;
    tipPoints: TipPoint[];
}

export interface CubeMapGenerator extends Handle {
    Initilize(_Location: Vector, _Rotator: Rotator, faceSize: number, fov: number, bImmdeiaCut: boolean, ParallelNum: number, _id: number, warmupFPS: number): void;
    CaptureCut(_Location: Vector, _Rotator: Rotator, _id: number): void;
    Destroy(): void;
}

export enum ECubeFaceEx {
    CubeFace_PosX = 0,
    CubeFace_NegX = 1,
    CubeFace_PosY = 2,
    CubeFace_NegY = 3,
    CubeFace_PosZ = 4,
    CubeFace_NegZ = 5,
    CubeFace_MAX = 6,
}

export enum EElementActorType {
    No = 0,
    Sketch = 1,
    Light = 2,
    Placeholder = 4,
    Home = 8,
    Web = 16,
    Library = 32,
    ImportMesh = 64,
    Template = 128,
    Line = 256,
}

export enum EElementLightType {
    Point = 0,
    Rect = 1,
    Spot = 2,
}

export enum EElementSyncType {
    New = 0,
    Delete = 1,
    Transform = 2,
    Property = 3,
}

export enum EHomeWidgetType {
    Door = 0,
    Hole = 1,
    LHole = 2,
    UHole = 3,
    Window = 4,
    LWindow = 5,
    UWindow = 6,
    Table = 7,
    LTable = 8,
    UTable = 9,
    Beam = 10,
    Pillar = 11,
}

export enum EImageFormatEx {
    Invalid = 0,
    PNG = 1,
    JPEG = 2,
    GrayscaleJPEG = 3,
    BMP = 4,
    ICO = 5,
    EXR = 6,
    ICNS = 7,
    TGA = 8,
    WebP = 9,
}

export enum EInputWorkType {
    Global = 0,
    Scene = 1,
    Home = 2,
    Design = 3,
}

export enum EScreenshotSaveType {
    No = 0,
    PNG = 1,
    JPG = 2,
    WebP = 3,
}

export enum ESystemFileDialogTypeEx {
    Save = 0,
    Open = 1,
}

export interface ElementActor extends Handle {
    GetActorType(): EElementActorType;
    GetTSID(): number;
    SetTSID(InID: number): void;
    GetActorMatrix(): Matrix;
    GetActorOrigMatrix(): Matrix;
    GetElementData(): string[];
    GetElementDataForTS(): string[];
    SetSavedMaterialIDs(InList: number[]): void;
}

export interface ElementActorLight extends ElementActor {
    readonly LightType: EElementLightType;
    GetLightParam(OutParam: Partial<Box<ElementLightParam>>): void;
}

export interface ElementActorLine extends ElementActor {
    GetLineCurves(): ResourceCurve[];
    SetLineCurves(InList: Partial<ResourceCurve>[]): void;
    GetOutlineData(): string;
}

export interface ElementActorTemplate extends ElementActor {
    GetTemplateParamList(): ElementTemplateParam[];
    UpdateTemplateProperty(InTemplate: Partial<ResourceTemplate>): void;
    GetMeshComponentList(): (ElementMeshComponent | null)[];
}

export interface ElementLightParam {
    TSID: number;
    Matrix: Matrix;
    SourceRadius: number;
    SoftSourceRadius: number;
    SourceLength: number;
    SourceWidth: number;
    SourceHeight: number;
    BarnDoorAngle: number;
    BarnDoorLength: number;
    InnerConeAngle: number;
    OuterConeAngle: number;
    IndirectLightingIntensity: number;
    VolumetricScatteringIntensity: number;
    Intensity: number;
    LightColor: LinearColor;
    AttenuationRadius: number;
    Temperature: number;
    SpecularScale: number;
    CastShadows: boolean;
}

export interface ElementMaterialInfo {
    Name: string;
    Icon: string;
    Color: LinearColor;
    Ref: string;
    Type: string;
    Data: string;
    Default: boolean;
    Delete: boolean;
}

export interface ElementMaterialTexture {
    Url: string;
    WrapX: number;
    WrapY: number;
}

export interface ElementMeshComponent extends Handle {
    GetMatrix(): Matrix;
    GetTSID(): number;
}

export interface ElementTemplateParam {
    Name: string;
    ParamKey: string;
    ValueStr: string;
    Value: number;
    bNumberValue: boolean;
}

export interface EnvironmentSolutionParamList {
    EnableSky: boolean;
    SkyColor: LinearColor;
    SkyIntensity: number;
    SkyBounce: number;
    EnableSun: boolean;
    SunShadow: boolean;
    SunIntensity: number;
    SunBounce: number;
    SunColor: LinearColor;
    SunTemperature: number;
    SunPitch: number;
    SunYaw: number;
    EnableExposure: boolean;
    AutoExposure: boolean;
    ExposureCompensation: number;
}

export interface Hole2D {
    Hole: Vector2D[];
}

export interface HomeLineWork {
    Geometry: ResourceGeometry;
    CacheActor: ElementActor | null;
    CacheCurve: ResourceCurve[];
    CacheOutlineData: string;
}

export interface HomeRoomCache {
    ID: number;
    FloorZ: number;
    Matrix: Matrix;
    CurveList: ResourceCurve[];
    HoleList: HomeRoomHoleCache[];
}

export interface HomeRoomHoleCache {
    ID: number;
    MinZ: number;
    MaxZ: number;
    Curve: ResourceCurve;
}

export interface HomeWorkRoom {
    ID: number;
    bChange: boolean;
    Geometry: ResourceGeometry;
    TopID: number;
    FloorID: number;
    Name: string;
    AreaSize: number;
    Region: Vector2D[];
    Holes: Hole2D[];
    Location: Vector2D;
}

export interface HomeWorkWall {
    ID: number;
    bChange: boolean;
    Geometry: ResourceGeometry;
    StartPoint: Vector;
    EndPoint: Vector;
    bArc: boolean;
    Bulge: number;
    Width: number;
    Height: number;
}

export interface HomeWorkWidget {
    ID: number;
    bChange: boolean;
    Geometry: ResourceGeometry;
    Type: EHomeWidgetType;
    PointList: Vector[];
    DepthList: number[];
    WallIDList: number[];
    BRep: Vector2D[];
    TableLeftWall: boolean;
    TableRightWall: boolean;
    Height: number;
    Floor: number;
    bMirror: boolean;
}

export interface LinearColor {
    R: number;
    G: number;
    B: number;
    A: number;
}

export interface MaterialInstanceDynamic extends Handle {
    SetScalarParameterValue(Name: string, Value: number): boolean;
    SetVectorParameterValue(Name: string, Value: LinearColor): boolean;
}

export interface Matrix extends Array<number> {
    CreateTransform?(): Transform;
}

export interface MediaUserSettings extends Handle {
    GetSize(): Vector2D;
    SetFrameRate(_frameRate: number): void;
    SetQualityType(_qualityType: string): void;
    UpdateBitRate(): void;
}

export interface OutlineElement extends OutlineObject {
    GetActor(): ElementActor | null;
}

export interface OutlineFolder extends OutlineObject {
    IsFold(): boolean;
}

export interface OutlineInfoElement {
    OwnGUID: string;
    GUID: string;
    Text: string;
    bHide: boolean;
    bFreeze: boolean;
    TSID: number;
    InitIndex: number;
}

export interface OutlineInfoFolder {
    OwnGUID: string;
    GUID: string;
    Text: string;
    bFold: boolean;
    InitIndex: number;
}

export interface OutlineObject extends Handle {
    GetID(): string;
    GetOwnID(): string;
    GetOwnFolder(): OutlineFolder | null;
    GetText(): string;
    IsFolder(): boolean;
    IsHide(): boolean;
    IsFreeze(): boolean;
    GetFolder(): OutlineFolder | null;
    GetElement(): OutlineElement | null;
}

export interface PanoramaExecutor extends Handle {
    readonly mPanoramaGallery: PanoramaGallery;
    readonly OnPanoramaCutFinishlly: NativeEvent<(PanId: string, CutInfo: CubeMapCutInfo) => void>;
    readonly OnPanoramaCutProgressing: NativeEvent<(CutInfo: CubeMapCutInfo, Info: string, Progress: number) => void>;
    AddCut(id: number, name: string, location: Vector, rotation: Rotator): number;
    AddTipPoint(cutId: number, tipPoint: Partial<TipPoint>): boolean;
    UpdateCut(cut: Partial<CubeMapCutInfo>): number;
    UpdateTipPoint(cutId: number, tipPoint: Partial<TipPoint>): boolean;
    UpdateGallery(gallery: Partial<PanoramaGallery>): boolean;
    RemoveCut(cut: Partial<CubeMapCutInfo>): number;
    RemoveCutByID(id: number): number;
    RemoveTipPoint(cutId: number, id: number): boolean;
    Clear(): void;
    Start(): void;
    CaptureCut(id: number): boolean;
    CaptureCuts(arr_id: number[]): boolean;
    HasExecutingTask(): boolean;
    ReleasePanorama(): void;
    Convert2JsonFilePath(): string;
    GetPanoramaCubemapFaceSize(): number;
    SetPanoramaCubemapFaceSize(faceSize: number): void;
    SetPanoramaParallelNumber(ParallelNumber: number): void;
    SetPanoramaWarmupFPS(WarmupFPS: number): void;
    Test1(): void;
    Destroy(): void;
}

export interface PanoramaGallery {
    panid: string;
    name: string;
    comments: string;
    version: string;
    childen: CubeMapCutInfo[];
}

export interface PhotoCamera {
    Index: number;
    bDelete: boolean;
    Name: string;
    Target: Vector;
    LookAtDir: Vector;
    FOV: number;
}

export interface PhotoUploadPanoramaList {
    Sign_AccessID: string;
    Sign_Policy: string;
    Sign_Signature: string;
    Sign_Host: string;
    UploadNameList: string[];
    LocalBasePath: string;
    FileType: string;
    PanID: string;
    CutID: number;
    bUploadRes: boolean;
    UploadMessage: string;
}

export interface PixelStreamingWarap extends Handle {
    readonly SignallingServerIP: string;
    readonly StreamerPort: number;
    readonly ViewerPort: number;
    readonly bUseExternalSignallingServer: boolean;
    StartSignalling(): void;
    StartStreaming(): void;
    StopSignalling(): void;
    StopStreaming(): void;
    Destroy(): void;
}

export interface Quat {
    X: number;
    Y: number;
    Z: number;
    W: number;
}

export interface ResourceCurve {
    Start: Vector;
    End: Vector;
    bArc: boolean;
    ArcBul: number;
    ArcPointList: Vector[];
}

export interface ResourceGeometry {
    ObjectID: number;
    Matrix: Matrix;
    Vertices: Float64Array;
    Triangles: Int32Array;
    TriangleGroups: Int32Array;
    GroupCount: number;
    UV0: Float32Array;
    Normals: Float32Array;
    Tangents: Float32Array;
    Colors: Float32Array;
    MaterialList: number[];
    TagList: string[];
}

export interface ResourceLibrary {
    ObjectID: number;
    LoadPath: string;
    Matrix: Matrix;
    LibraryScale: Vector;
    TagList: string[];
    OverrideMaterialMap: Map<number, number>;
}

export interface ResourceTemplate {
    ParamList: ElementTemplateParam[];
    GeometryList: ResourceGeometry[];
    LibraryList: ResourceLibrary[];
}

export interface Rotator {
    Pitch: number;
    Yaw: number;
    Roll: number;
}

export interface SceneEditWorkLineByGetDrag {
    TSID: number;
    PointList: Vector[];
}

export interface SceneEditWorkLineByMoveDrag {
    TSID: number;
    bHaveGetGeometry: boolean;
    UpdateMap: Map<number, Vector>;
    Geometry: ResourceGeometry;
}

export interface SceneElementReplaceHome {
    HoleID: number;
    Index: number;
    ReplaceLogo: string;
    ReplaceUrl: string;
    SizeData: Uint8Array;
    bConfirm: boolean;
}

export interface ScreenshotHelper extends Handle {
    readonly PreviousOpenDirectory: string;
    readonly OnScreenshotCallback: NativeEvent<(InTask: Box<ScreenshotTask>, IsStart: boolean) => void>;
    Init(): boolean;
    Screenshot(InSaveType: EScreenshotSaveType, InLocation: Vector, InRotate: Rotator, InPercentage: number, InFOV: number, InSize: Vector2D, InWaitTick: number): boolean;
    Destroy(): void;
}

export interface ScreenshotTask {
    SaveType: EScreenshotSaveType;
    SetLocation: Vector;
    SetRotate: Rotator;
    SetFOV: number;
    BitmapData: Uint8Array;
    SaveFilePath: string;
}

export interface ScreenshotUserSettings extends Handle {
    readonly OnHasScreenshotCompleted: NativeEvent<(SavePath: string) => void>;
    GetImageType(): string;
    SetImageType(InImageType: string): void;
    SetQualityType(InQualityType: string): void;
}

export interface ScriptFormPost extends Handle {
    OnDone?: (Status: number, Reply: string) => void;
    AddText(Name: string, Value: string): void;
    AddFile(Name: string, FileName: string, ContentType: string, Bytes: Uint8Array): void;
    Send(Url: string): boolean;
    Destroy(): void;
}

export interface Texture2D extends Handle {
    GetSizeX(): number;
    GetSizeY(): number;
}

export interface TextureRenderTarget2D extends Handle {
    GetSizeX(): number;
    GetSizeY(): number;
}

export interface TipPoint {
    relateId: number;
    location: Vector;
}

export interface Transform {
    Rotation: Quat;
    Translation: Vector;
    Scale3D: Vector;
    CreateMatrixWithScale?(): Matrix;
}

export interface TypeScriptChannelElement extends Handle {
    OnSyncElementProperty?: (InList: (ElementActor | null)[], InType: EElementSyncType) => void;
    OnNewTemplate?: (InData: string, OutID: Box<number>, OutTemplate: Box<ResourceTemplate>) => void;
    OnSetLineGeometry?: (InOldList: number[], RefList: Box<HomeLineWork[]>) => void;
    OnGetLineSize?: (InOutlineData: string, OutSize: Box<Vector2D>) => void;
    OnGetLineDrag?: (OutList: Box<SceneEditWorkLineByGetDrag[]>) => void;
    OnMoveLineDrag?: (OutList: Box<SceneEditWorkLineByMoveDrag[]>) => void;
    OnReplaceHomeHoleRef?: (InReplace: SceneElementReplaceHome, OutDeleteList: Box<number[]>, OutLibraryList: Box<ResourceLibrary[]>) => void;
    OnCountFittingsWith?: (InHoleID: number, InIndex: number, OutCount: Box<number>) => void;
    CreateOutlineFolder(InList: Partial<OutlineInfoFolder>[]): void;
    GetOutlineDataList(OutOutlineList: Partial<Box<(OutlineObject | null)[]>>): void;
    OverInitOutline(): void;
    InitExtendedData(InType: EElementActorType, InOutline: Partial<OutlineInfoElement>, InMatrix: Matrix, InData: string[]): void;
    InitLibrary(InLibrary: Partial<ResourceLibrary>, InOutline: Partial<OutlineInfoElement>): void;
    InitLight(InType: EElementLightType, InLight: Partial<ElementLightParam>, InOutline: Partial<OutlineInfoElement>): void;
    InitLine(InCurveList: Partial<ResourceCurve>[], InGeometry: Partial<ResourceGeometry>, InOutline: Partial<OutlineInfoElement>): void;
    InitTemplate(InID: number, InParam: Partial<ResourceTemplate>, InOutline: Partial<OutlineInfoElement>): void;
    InitWeb(InGeometry: Partial<ResourceGeometry>, InOutline: Partial<OutlineInfoElement>): void;
}

export interface TypeScriptChannelHome extends Handle {
    OnDeleteObject?: (InID: number) => void;
    OnDoWorkWall?: (RefWallList: Box<HomeWorkWall[]>, RefRoomList: Box<HomeWorkRoom[]>, Layer: number) => void;
    OnDoWorkWidget?: (RefWidgetList: Box<HomeWorkWidget[]>, LayerZ: number) => void;
    OnSetEditLayer?: (InLayer: number) => void;
    OnDoBuildScene?: (InParse: boolean) => void;
    OnBuildSceneSlice?: () => boolean;
    Delegate_GetAllRoomElems?: () => HomeWorkRoom[];
    OnAddHomeStack?: (InLayer: number, OutRefusal: Box<string>) => void;
    OnUndoHomeStack?: () => boolean;
    OnRedoHomeStack?: () => boolean;
    OnAddStoreysStack?: () => void;
    OnParseWallRoom?: () => void;
    OnUpdateLayerHeight?: (OldGlobalLayerHeight: number, NewGlobalLayerHeight: number, OldHeight: number, NewHeight: number) => void;
    OnRemoveLayer?: (GlobalLayerHeight: number, InHeight: number) => void;
    OnClearStack?: (InLayer: number) => void;
    BuildScene(InGeometryList: Partial<ResourceGeometry>[], InLibraryList: Partial<ResourceLibrary>[]): void;
    AddToScene(InGeometryList: Partial<ResourceGeometry>[], InLibraryList: Partial<ResourceLibrary>[]): void;
    SetEditWall(InWall: Partial<HomeWorkWall>): void;
    SetEditRoom(InRoom: Partial<HomeWorkRoom>, bRemove: boolean): void;
    SetEditWidget(InWidget: Partial<HomeWorkWidget>): void;
    SetEditBracing(InWidget: Partial<HomeWorkWidget>): void;
    SetEditOver(): void;
    SetLowerGuide(InOutlines: Partial<Hole2D>[]): void;
    InitLayer(InZList: number[]): void;
    SetLayerHeight(NewLayerHeight: number): void;
    SetLayerRoomCache(InList: Partial<HomeRoomCache>[]): void;
    GetLayerGobalHeight(): number;
    GetLayerHeight(): number;
    GetLayerInfo(OutLayerId: Partial<Box<number>>, OutLayerZ: Partial<Box<number>>, OutNextLayerZ: Partial<Box<number>>, OutHaveNext: Partial<Box<boolean>>): boolean;
    GetLayerRange(InLayer: number, OutLayerZ: Partial<Box<number>>, OutNextLayerZ: Partial<Box<number>>, OutHaveNext: Partial<Box<boolean>>): boolean;
    GetSpecialLayerZ(InLayer: number): number;
    VerifyRoomElems(): void;
}

export interface TypeScriptChannelMaterial extends Handle {
    OnNewMaterialFormData?: (InName: string, InData: string, OutID: Box<number>) => void;
    OnNewMaterialFormCollection?: (InName: string, InData: string, OutID: Box<number>) => void;
    OnNewMaterialFormUserCenter?: (InName: string, InData: string, OutID: Box<number>) => void;
    OnNewMaterialFormLibrary?: (InName: string, InPath: string, InData: string, OutID: Box<number>) => void;
    OnNewMaterialFormStack?: (InName: string, InData: string, OutID: Box<number>) => void;
    OnSetEntityMaterial?: (InID: number, InMaterialList: number[], OutRes: Box<number>) => void;
    OnSetEntityMaterialParam?: (InID: number, InMaterial: MaterialInstanceDynamic | null, OutTexture: Box<ElementMaterialTexture>, OutRes: Box<number>) => void;
    OnGetSerializeMaterial?: (InID: number, OutData: Box<string>) => void;
    OnDeleteMaterial?: (InID: number) => void;
    OnSetDefaultMaterialInTS?: (InType: number, InID: number) => void;
    GetMaterialList(): number[];
    InitDefaultMaterial(): void;
    InitMaterialList(InMap: Map<number, Partial<ElementMaterialInfo>>, InInit: boolean): void;
}

export interface TypeScriptChannelSolution extends Handle {
    readonly RunConfig: TypeScriptConfig;
    OnGetVersion?: (InGetType: number, OutVersion: Box<string>) => void;
    OnGetTheme?: (OutTheme: Box<string>) => void;
    OnGetAppDisplay?: (OutDisplay: Box<string>) => void;
    OnInitSolution?: (InData: string) => void;
    OnCheckSolution?: (InData: string, OutReason: Box<string>) => void;
    OnSerializeSolution?: (OutData: Box<string>) => void;
    OnGetMost?: (InWhat: string, OutMost: Box<number>) => void;
    OnUpdateCamera?: (InCamera: PhotoCamera) => void;
    OnUploadPanoramaFile?: (InList: PhotoUploadPanoramaList) => void;
    OnSaveEnvironment?: (InParamList: EnvironmentSolutionParamList) => void;
    OnUpdateVideo?: (InPath: VideoPath) => void;
    OnTestAction?: (InStr: string) => void;
    OnStatZurUzeEvent?: (InTime: number) => void;
    DrawLine(InP1: Vector, InP2: Vector, InColor: LinearColor, InTime: number, InSize: number, InDepth: number): void;
    DrawPoint(InP: Vector, InColor: LinearColor, InTime: number, InSize: number, InDepth: number): void;
    DrawSignLine(InP1: Vector, InP2: Vector, InColor: LinearColor, InTime: number, InSize: number, InDepth: number): void;
    DrawText(InP: Vector, InColor: LinearColor, InTime: number, str: string): void;
    GetCharacterCamera(): PhotoCamera;
    GetViewportScale(): number;
    GetViewportSize(): Vector2D;
    GetWorkType(): EInputWorkType;
    InitCharacterCamera(InCamera: Partial<PhotoCamera>): void;
    InitEnvironment(InParamList: Partial<EnvironmentSolutionParamList>): void;
    InitPhotoCamera(InList: Partial<PhotoCamera>[]): void;
    InitVideo(InPath: Partial<VideoPath>): void;
    UpdatePhotoCamera(InCamera: Partial<PhotoCamera>): void;
    UploadPanoramaFileOver(InUploadList: Partial<PhotoUploadPanoramaList>): void;
}

export interface TypeScriptConfig {
    DebugPort: number;
    bDebug: boolean;
    bWaitDebug: boolean;
    bUseDebugJsFile: boolean;
    DebugFilePath: string;
}

export interface Vector {
    X: number;
    Y: number;
    Z: number;
}

export interface Vector2D {
    X: number;
    Y: number;
}

export interface VideoCapture extends Handle {
    readonly bTrackPawn: boolean;
    readonly mEyeLocation: Vector;
    readonly mEyeRotation: Rotator;
    SetTrackPawn(InbTrackPawn: boolean): void;
    TestPreView(): TextureRenderTarget2D | null;
    UpdateKFrames(KFrames: Partial<VideoTimelineKeys>[]): void;
    UpdateNewEye(location: Vector, rotator: Rotator): void;
}

export interface VideoCaptureOptions {
    RingBufferDurationSecs: number;
    CaptureTimeSec: number;
    keysInfo: VideoTimelineKeys[];
    bTrackPawn: boolean;
}

export interface VideoCaptureRecord extends Handle {
    readonly OnVideoStarting: NativeEvent<() => void>;
    readonly OnVideoFinished: NativeEvent<() => void>;
    Start(opt: Partial<VideoCaptureOptions>): boolean;
    Pause(bPause: boolean): boolean;
    Stop(): void;
    Save(MaxDurationSecs: number): boolean;
    GetVideoCapture(): VideoCapture | null;
    Destroy(): void;
}

export interface VideoKey {
    Location: Vector;
    Rotation: Rotator;
}

export interface VideoPath {
    Keys: VideoKey[];
    SegmentSeconds: number;
}

export interface VideoTimelineKeys {
    time: number;
    location: Vector;
    rotation: Rotator;
}

export interface WebScoketServer extends Handle {
    readonly OnMessageEvent: NativeEvent<(Id: number, Msg: string) => void>;
    readonly OnConnectEvent: NativeEvent<(HdlId: number) => void>;
    readonly OnConnectCloseEvent: NativeEvent<(HdlId: number) => void>;
    Start(Port: number): void;
    Stop(): void;
    GetIsAlive(): boolean;
    Broadcast(Msg: string): void;
    BroadcastOfId(Id: number, Msg: string): void;
    BroadcastBinary(Array: Uint8Array): void;
    BroadcastBinaryOfId(Id: number, Array: Uint8Array): void;
    Destroy(): void;
}

export interface Libraries {
    readonly CaptureExtensionMethods: {
        GetMediaUserSettings(): MediaUserSettings | null;
        SaveMediaUserSettings(): boolean;
        GetScreenshotUserSettings(): ScreenshotUserSettings | null;
        SaveScreenshotUserSettings(): boolean;
        HighScreenShot(InWorld: Handle | null, InSaveType: EImageFormatEx): void;
        ScreenShot_HighRes(): void;
        CaptureCameraFrame(WorldContextObject: Handle | null): Texture2D | null;
        CubeMap2Per(): void;
    };
    readonly CaptureRenderTarget: {
        New(): CaptureRenderTarget;
    };
    readonly CubeMapGenerator: {
        New(): CubeMapGenerator;
    };
    readonly EquirectangularToPersperctive: {
        SphereToPerspective(height: number, width: number, theta: number, phi: number, fov: number): void;
    };
    readonly MathAloLibrary: {
        GetClockwiseAngleByVector(a: Vector2D): number;
        GetPolygonAreaBP(Vertices: Vector2D[]): number;
        GetPolygonVisualCenterBP(Vertices: Vector2D[], bDebug: boolean): Vector2D;
        GetVectorBetweenAngle(a: Vector2D, b: Vector2D): number;
        IsNearestOnSegment2D(Pt: Vector2D, P1: Vector2D, P2: Vector2D, nearest_point: Partial<Box<Vector2D>>): number;
        IsOnSegment2D(Pt: Vector2D, P1: Vector2D, P2: Vector2D): boolean;
        IsOverlap(a1: number, a2: number, b1: number, b2: number): boolean;
        MirrorPointAlongLine(point: Vector2D, center: Vector2D, normal: Vector2D): Vector2D;
        Test1(): void;
    };
    readonly OpenSysDialogMethods: {
        OpenSystemFileDialog(OutFilePath: Partial<Box<string>>, Title: string, DefaultPath: string, Type: ESystemFileDialogTypeEx, Filter: string): boolean;
    };
    readonly PanoramaExecutor: {
        New(): PanoramaExecutor;
    };
    readonly PixelStreamingWarap: {
        New(): PixelStreamingWarap;
    };
    readonly ScreenshotHelper: {
        New(): ScreenshotHelper;
    };
    readonly ScriptFormPost: {
        New(): ScriptFormPost;
    };
    readonly ScriptServices: {
        GetSetting(Name: string): string;
        PackText(Text: string, OutPacked: Partial<Box<string>>): boolean;
        UnpackText(Packed: string, OutText: Partial<Box<string>>): boolean;
        MeasureJson(Text: string, OutLongest: Partial<Box<number>>, OutOpen: Partial<Box<number>>, OutDeepest: Partial<Box<number>>): void;
        ReadFile(Path: string, OutBytes: Partial<Box<Uint8Array>>): boolean;
    };
    readonly TestBPLibrary: {
        Test(): void;
    };
    readonly TypeScriptChannelSolutionHelper: {
        StatZurUZE(Timer: number): void;
    };
    readonly TypeScriptExtensionMethods: {
        CreateMatrixWithScale(InTransform: Partial<Transform>): Matrix;
        CreateTransform(InMatrix: Matrix): Transform;
    };
    readonly VideoCaptureRecord: {
        New(): VideoCaptureRecord;
    };
    readonly WallMeshGenerator: {
        GenerateWallPolygonMesh(Polygon: Vector2D[], OutTri: Partial<Box<number[]>>, bHole: boolean): void;
    };
    readonly WebScoketServer: {
        New(): WebScoketServer;
    };
}
