import native from "native";
import { connectApplication } from "./channels/application";

connectApplication(native.Arguments.Solution, native.ScriptServices);
