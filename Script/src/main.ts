import native from "native";
import { connectApplication } from "./channels/application";
import { connectHome } from "./channels/home";
import { connectSolution } from "./channels/solution";
import { connectViewpoint } from "./channels/views";
import { Ids } from "./document/ids";
import { SolutionFile } from "./document/solutionFile";

const { Solution, Home } = native.Arguments;
const ids = new Ids();

// A scene is rebuilt in this order: materials, home, outline, environment, cameras, viewpoint.
const file = new SolutionFile(ids, [connectViewpoint(Solution)]);

connectApplication(Solution, native.ScriptServices);
connectSolution(Solution, native.ScriptServices, file);
connectHome(Home, ids);
