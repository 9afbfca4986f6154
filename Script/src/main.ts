import native from "native";
import { connectApplication } from "./channels/application";
import { connectElements } from "./channels/elements";
import { connectFittings, Fittings } from "./channels/fittings";
import { connectHome } from "./channels/home";
import { connectMaterials } from "./channels/materials";
import { connectMouldings } from "./channels/mouldings";
import { connectPanoramaUpload } from "./channels/panoramaUpload";
import { connectSolution } from "./channels/solution";
import { connectCameras, connectEnvironment, connectVideo, connectViewpoint } from "./channels/views";
import { Ids } from "./document/ids";
import { measureJsonWith } from "./document/json";
import { Materials } from "./document/materials";
import { SolutionFile } from "./document/solutionFile";

// Every outside text is measured before the engine reads it, and the application measures a long one far sooner.
measureJsonWith(native.ScriptServices);

const { Solution, Element, Material, Home } = native.Arguments;
const ids = new Ids();
const materials = new Materials(ids);
const fittings = new Fittings();

// A scene is rebuilt in this order: materials, the models in the openings, home, outline, environment, cameras,
// viewpoint, the film's path.
const file = new SolutionFile(ids, [
    connectMaterials(Material, materials),
    connectFittings(Element, fittings),
    connectHome(Home, ids, materials, undefined, fittings),
    connectElements(Element, ids, materials),
    connectEnvironment(Solution),
    connectCameras(Solution),
    connectViewpoint(Solution),
    connectVideo(Solution),
]);

connectMouldings(Element);
connectApplication(Solution, native.ScriptServices);
connectSolution(Solution, native.ScriptServices, file);
connectPanoramaUpload(Solution, native);
