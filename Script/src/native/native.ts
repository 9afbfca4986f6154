import type * as api from "./api";

export interface Channels {
    readonly Solution: api.TypeScriptChannelSolution;
    readonly Element: api.TypeScriptChannelElement;
    readonly Material: api.TypeScriptChannelMaterial;
    readonly Home: api.TypeScriptChannelHome;
}

/** The host's built-in module. Only `main.ts` imports it; everything else is handed the piece that it needs. */
export interface Native extends api.Libraries {
    readonly Arguments: Channels;
}
