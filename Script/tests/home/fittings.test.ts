import assert from "node:assert/strict";
import { test } from "node:test";
import { connectFittings, Fittings, StoredFittings } from "../../src/channels/fittings";
import { MOST } from "../../src/document/limits";
import { buildShell } from "../../src/home/shell/shell";
import { Storey, Storeys } from "../../src/home/storeys";
import type { ResourceLibrary, SceneElementReplaceHome, TypeScriptChannelElement } from "../../src/native/api";
import * as v from "valibot";
import { box, planOf, widget } from "./drawing";

const bytes = (text: string) => Uint8Array.from(Array.from(text, (character) => character.charCodeAt(0)));

// A room of 400 by 300 with a door of 90 in its south wall and a window of 150 in its north wall.
function home() {
    const walls = box(0, 0, 400, 300);
    const door = widget(
        "Door",
        [walls[0]],
        [
            [100, 0],
            [190, 0],
        ],
        { height: 210, elevation: 0 },
    );
    const window = widget(
        "Window",
        [walls[2]],
        [
            [300, 300],
            [150, 300],
        ],
    );
    const shell = buildShell(new Storeys(0, [new Storey(270, planOf(walls, [door, window]))]));
    return { door, window, openings: shell.openings };
}

const tag = (library: ResourceLibrary, prefix: string) =>
    library.TagList.find((each) => each.startsWith(prefix))?.slice(prefix.length);

test("each door and window stands in its opening with the tags that name the opening, the pane and the model", () => {
    const { door, window, openings } = home();
    const libraries = new Fittings().librariesFor(openings);
    assert.equal(libraries.length, 2);
    const [inDoor, inWindow] = libraries;
    assert.deepEqual(inDoor.TagList.slice(0, 3), ["hole-door", `holeid:${door.id}`, "index:0"]);
    assert.equal(tag(inDoor, "url:"), inDoor.LoadPath);
    assert.equal(inWindow.TagList[0], "hole-window");
    assert.equal(tag(inWindow, "holeid:"), String(window.id));
    assert.equal(inDoor.ObjectID, door.id + 1, "a pane takes an id after its widget's");
    assert.ok(Math.abs(inDoor.LibraryScale.X * 100) > 89 && Math.abs(inDoor.LibraryScale.Z * 215) > 209, "it fills it");
});

test("a preview swaps the model without keeping it, a confirmed swap is kept and saved", () => {
    const { door, openings } = home();
    const fittings = new Fittings();
    const channel: Pick<TypeScriptChannelElement, "OnReplaceHomeHoleRef" | "OnCountFittingsWith"> = {};
    const section = connectFittings(channel, fittings);
    fittings.librariesFor(openings);
    const ask = (record: Partial<SceneElementReplaceHome>) => {
        const deleted = { value: [] as number[] };
        const libraries = { value: [] as ResourceLibrary[] };
        const full = { HoleID: door.id, Index: 0, ReplaceLogo: "", ReplaceUrl: "", bConfirm: false, ...record };
        channel.OnReplaceHomeHoleRef!({ SizeData: new Uint8Array(0), ...full }, deleted, libraries);
        return { deleted: deleted.value, libraries: libraries.value };
    };
    const box = bytes('{"min":[-80,-13,0],"max":[80,13,225],"size":[160,26,225]}');

    const shown = ask({ ReplaceUrl: "/Models/DoorDouble01", SizeData: box });
    assert.deepEqual(shown.deleted, [door.id + 1]);
    assert.equal(shown.libraries[0].LoadPath, "/Models/DoorDouble01");
    assert.ok(
        Math.abs(Math.abs(shown.libraries[0].LibraryScale.X) * 160 - 90) < 1e-6,
        "scaled by its box to the opening",
    );
    assert.deepEqual(section.save(), [], "a preview is not saved");

    ask({ ReplaceUrl: "/Models/DoorDouble01", ReplaceLogo: "big.png", SizeData: box, bConfirm: true });
    const saved = section.save();
    assert.deepEqual(saved, [
        { hole: door.id, index: 0, url: "/Models/DoorDouble01", logo: "big.png", size: [160, 26, 225] },
    ]);
    const reopened = new Fittings();
    reopened.load(v.parse(StoredFittings, saved));
    assert.equal(reopened.librariesFor(openings)[0].LoadPath, "/Models/DoorDouble01");
    assert.deepEqual(ask({ HoleID: 999, ReplaceUrl: "/x/y" }), { deleted: [], libraries: [] }, "no such opening");
});

test("a box file whose sides a solution could not keep leaves the standing model's size, so the swap saves and reads back", () => {
    const { door, openings } = home();
    const fittings = new Fittings();
    const channel: Pick<TypeScriptChannelElement, "OnReplaceHomeHoleRef" | "OnCountFittingsWith"> = {};
    const section = connectFittings(channel, fittings);
    const standing = fittings.librariesFor(openings)[0].LibraryScale;
    for (const sides of ["[1e-300,26,225]", "[160,26,1e10]", "[160,0.001,225]", "[160,26,1e308]"]) {
        const libraries = { value: [] as ResourceLibrary[] };
        const record = { HoleID: door.id, Index: 0, ReplaceLogo: "", ReplaceUrl: "/Models/Odd", bConfirm: true };
        channel.OnReplaceHomeHoleRef!({ SizeData: bytes(sides), ...record }, { value: [] }, libraries);
        assert.deepEqual(libraries.value[0].LibraryScale, standing, sides);
        const read = v.safeParse(StoredFittings, section.save());
        assert.ok(read.success, sides);
        assert.deepEqual(read.output[0].size, [100, 26, 215], sides);
    }
});

test("at the bound of swaps the editor learns that a new pane would pass it, and a swap into one is not kept", (t) => {
    t.mock.method(console, "warn", () => {});
    const { door, window, openings } = home();
    const fittings = new Fittings();
    const channel: Pick<TypeScriptChannelElement, "OnReplaceHomeHoleRef" | "OnCountFittingsWith"> = {};
    const section = connectFittings(channel, fittings);
    // Panes of openings deleted since, which the solution keeps as it keeps every swap, and the window's.
    const held = Array.from({ length: MOST.fittings - 1 }, (_, n) => ({
        hole: 10_000 + n,
        index: 0,
        url: "/Models/Old",
        logo: "",
        size: [100, 20, 200] as [number, number, number],
    }));
    fittings.load([...held, { ...held[0], hole: window.id }]);
    fittings.librariesFor(openings);
    const countWith = (hole: number) => {
        const count = { value: 0 };
        channel.OnCountFittingsWith!(hole, 0, count);
        return count.value;
    };
    assert.deepEqual([countWith(door.id), countWith(window.id)], [MOST.fittings + 1, MOST.fittings]);

    const swap = (hole: number) => {
        const libraries = { value: [] as ResourceLibrary[] };
        const record = { HoleID: hole, Index: 0, ReplaceLogo: "", ReplaceUrl: "/Models/New", bConfirm: true };
        channel.OnReplaceHomeHoleRef!({ SizeData: new Uint8Array(0), ...record }, { value: [] }, libraries);
        return libraries.value.length;
    };
    assert.deepEqual([swap(door.id), swap(window.id)], [0, 1], "the door's pane is full, the window's swaps again");
    const saved = section.save();
    assert.equal(saved.length, MOST.fittings);
    assert.equal(saved.find(({ hole }) => hole === window.id)?.url, "/Models/New");
    assert.ok(v.safeParse(StoredFittings, saved).success, "the solution still opens");
});
