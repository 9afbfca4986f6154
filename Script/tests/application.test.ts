import assert from "node:assert/strict";
import { test } from "node:test";
import { connectApplication } from "../src/channels/application";

test("only the setting Share selects the viewer's theme", () => {
    for (const [setting, expected] of Object.entries({
        "": "Normal",
        Dark: "Normal",
        Share: "Share",
        share: "Share",
    })) {
        const channel: Parameters<typeof connectApplication>[0] = {};
        connectApplication(channel, { GetSetting: (name) => (name === "Theme" ? setting : "") });
        const theme = { value: "" };
        channel.OnGetTheme?.(theme);
        assert.equal(theme.value, expected);
    }
});
