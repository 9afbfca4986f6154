import type { Libraries, TypeScriptChannelSolution } from "../native/api";

export const VERSION = "1.0.0";

type Questions = Pick<TypeScriptChannelSolution, "OnGetVersion" | "OnGetTheme" | "OnGetAppDisplay">;

/** What the application says of itself. */
export function connectApplication(
    channel: Questions,
    services: Pick<Libraries["ScriptServices"], "GetSetting">,
): void {
    channel.OnGetVersion = (_type, version) => {
        version.value = VERSION;
    };
    channel.OnGetTheme = (theme) => {
        theme.value = services.GetSetting("Theme").toLowerCase() === "share" ? "Share" : "Normal";
    };
    channel.OnGetAppDisplay = (display) => {
        display.value = `VeloraCanvas ${VERSION}`;
    };
}
