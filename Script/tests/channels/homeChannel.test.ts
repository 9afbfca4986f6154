import assert from "node:assert/strict";
import { test } from "node:test";
import { connectHome, type HomeChannel } from "../../src/channels/home";
import { connectSolution } from "../../src/channels/solution";
import { Ids } from "../../src/document/ids";
import { Materials } from "../../src/document/materials";
import { SolutionFile } from "../../src/document/solutionFile";
import { Storeys } from "../../src/home/storeys";
import type { HomeWorkRoom, HomeWorkWall, ResourceGeometry, ResourceLibrary } from "../../src/native/api";
import { wallRecord } from "../home/drawing";

// What crosses between the plan editor and the script, in both directions: the records that the editor hands over
// and gets back filled in, and the calls by which the script tells it what to show.

type Call = [name: string, ...values: unknown[]];

/** A home channel that notes every call the script makes on it, in order. */
function recordingChannel() {
    const calls: Call[] = [];
    const note =
        (name: string) =>
        (...values: unknown[]) =>
            void calls.push([name, ...values]);
    const channel = {
        SetEditWall: note("SetEditWall"),
        SetEditRoom: note("SetEditRoom"),
        SetEditWidget: note("SetEditWidget"),
        SetEditBracing: note("SetEditBracing"),
        SetEditOver: note("SetEditOver"),
        SetLowerGuide: note("SetLowerGuide"),
        InitLayer: note("InitLayer"),
        AddToScene: note("AddToScene"),
        SetLayerRoomCache: note("SetLayerRoomCache"),
    } as unknown as HomeChannel;
    const named = (name: string) => calls.filter((call) => call[0] === name);
    return { channel, calls, named };
}

function connected() {
    const ids = new Ids();
    const materials = new Materials(ids);
    const storeys = new Storeys();
    const recording = recordingChannel();
    const section = connectHome(recording.channel, ids, materials, storeys);
    const file = new SolutionFile(ids, [section]);
    file.startNew();
    return { ...recording, ids, storeys, file, home: recording.channel };
}

/** The walls of a ring of corners, one after the other. */
function ringOf(...corners: (readonly [number, number])[]): HomeWorkWall[] {
    return corners.map((corner, place) => wallRecord(0, corner, corners[(place + 1) % corners.length]!));
}

/** Two rooms of 300 by 300 side by side: the long walls meet the wall between them, so they come in halves. */
function twoRooms(): HomeWorkWall[] {
    return [
        wallRecord(0, [0, 0], [300, 0]),
        wallRecord(0, [300, 0], [600, 0]),
        wallRecord(0, [600, 0], [600, 300]),
        wallRecord(0, [600, 300], [300, 300]),
        wallRecord(0, [300, 300], [0, 300]),
        wallRecord(0, [0, 300], [0, 0]),
        wallRecord(0, [300, 0], [300, 300]),
    ];
}

/** Hands the walls over as the editor does after an edit, and gives back what the script answered. */
function exchange(home: HomeChannel, walls: HomeWorkWall[], rooms: Partial<HomeWorkRoom>[] = []) {
    const wallBox = { value: walls };
    const roomBox = { value: rooms as HomeWorkRoom[] };
    home.OnDoWorkWall!(wallBox, roomBox, 0);
    return { walls: wallBox.value, rooms: roomBox.value };
}

/** Makes the edit a step and gives the rooms that it announced as new or changed. */
function commit(home: HomeChannel, named: (name: string) => Call[]): HomeWorkRoom[] {
    const before = named("SetEditRoom").length;
    home.OnAddHomeStack!(0, { value: "" });
    return named("SetEditRoom")
        .slice(before)
        .filter(([, , bRemove]) => bRemove === false)
        .map(([, room]) => room as HomeWorkRoom);
}

const byLeft = (a: HomeWorkRoom, b: HomeWorkRoom) =>
    Math.min(...a.Region.map(({ X }) => X)) - Math.min(...b.Region.map(({ X }) => X));

test("new walls come back with ids and outlines, and the rooms that they close come with the step", () => {
    const { home, named, calls } = connected();
    const answer = exchange(home, twoRooms());

    const ids = answer.walls.map(({ ID }) => ID);
    assert.ok(ids.every((id) => id > 0));
    assert.equal(new Set(ids).size, ids.length, "every wall has an id of its own");
    for (const { Geometry } of answer.walls) {
        assert.ok(Geometry.Triangles.length >= 6, "each wall's outline is drawn in triangles");
        assert.equal(Geometry.TriangleGroups.length * 3, Geometry.Triangles.length);
        assert.ok(Array.from(Geometry.Triangles).every((index) => index < Geometry.Vertices.length / 3));
    }
    assert.deepEqual(answer.rooms, [], "rooms come and go only when the edit is finished");

    const rooms = commit(home, named).sort(byLeft);
    assert.equal(rooms.length, 2);
    // Each room reaches to the inner faces of its walls, 10 in from their axes, and the editor shows square
    // millimetres.
    for (const room of rooms) assert.ok(Math.abs(room.AreaSize - 280 * 280 * 100) < 1, `${room.AreaSize}`);
    assert.ok(rooms.every(({ ID, Holes }) => ID > 0 && Holes.length === 0));
    assert.ok(rooms[0]!.Location.X < 300 && rooms[1]!.Location.X > 300, "each label lies in its own room");
    assert.deepEqual(calls.at(-1), ["SetEditOver"]);
});

test("moving a wall answers the rooms that it reshaped and leaves out those that kept their shapes", () => {
    const { home, named } = connected();
    const drawn = exchange(home, twoRooms());
    const [left, right] = commit(home, named).sort(byLeft);
    const [, bottomRight, east, topRight] = drawn.walls;

    // The east wall goes 100 further out, and the ends of its neighbours with it.
    const moved = exchange(home, [
        wallRecord(bottomRight!.ID, [300, 0], [700, 0]),
        wallRecord(east!.ID, [700, 0], [700, 300]),
        wallRecord(topRight!.ID, [700, 300], [300, 300]),
    ]);
    assert.deepEqual(
        moved.walls.map(({ ID }) => ID),
        [bottomRight!.ID, east!.ID, topRight!.ID],
        "walls that have ids keep them",
    );
    assert.deepEqual(
        moved.rooms.map(({ ID }) => ID),
        [right!.ID],
    );
    assert.ok(Math.abs(moved.rooms[0]!.AreaSize - 380 * 280 * 100) < 1);
    assert.notEqual(left!.ID, right!.ID);
});

test("a name that the editor sends comes back on its room; an exchange of nothing answers every room", () => {
    const { home, named } = connected();
    exchange(home, twoRooms());
    const [left, right] = commit(home, named).sort(byLeft);

    const renamed = exchange(home, [], [{ ...left!, Name: "卧室" }]);
    assert.deepEqual(
        renamed.rooms.map(({ ID, Name }) => [ID, Name]),
        [[left!.ID, "卧室"]],
    );

    const all = exchange(home, []).rooms.sort(byLeft);
    assert.deepEqual(
        all.map(({ ID, Name }) => [ID, Name]),
        [
            [left!.ID, "卧室"],
            [right!.ID, right!.Name],
        ],
    );
});

test("a room around a free-standing block of walls answers the block as its hole", () => {
    const { home, named } = connected();
    const outer = ringOf([0, 0], [600, 0], [600, 600], [0, 600]);
    const block = ringOf([200, 200], [400, 200], [400, 400], [200, 400]);
    exchange(home, [...outer, ...block]);
    const rooms = commit(home, named);
    const around = rooms.find(({ Holes }) => Holes.length > 0);
    assert.ok(around, "the outer room has a hole");
    const hole = around.Holes[0]!.Hole;
    const xs = hole.map(({ X }) => X);
    assert.deepEqual([Math.min(...xs), Math.max(...xs)], [190, 410], "the hole is the block's outer faces");
});

test("showing a storey sends its walls, rooms and the guide below it, and then says that it is over", () => {
    const { home, calls, named } = connected();
    const drawn = exchange(home, twoRooms());
    home.OnAddHomeStack!(0, { value: "" });
    calls.length = 0;

    home.OnSetEditLayer!(0);
    const walls = named("SetEditWall").map(([, wall]) => wall as HomeWorkWall);
    assert.deepEqual(walls.map(({ ID }) => ID).sort(), drawn.walls.map(({ ID }) => ID).sort());
    assert.ok(walls.every(({ Geometry }) => Geometry.Triangles.length >= 6));
    assert.ok(
        walls.every(({ Height }) => Height > 0),
        "each wall is as high as its storey",
    );
    const rooms = named("SetEditRoom");
    assert.equal(rooms.length, 2);
    assert.ok(rooms.every(([, , bRemove]) => bRemove === false));
    assert.deepEqual(named("SetLowerGuide"), [["SetLowerGuide", []]], "the lowest storey has nothing under it");
    assert.deepEqual(calls.at(-1), ["SetEditOver"]);
});

/** Columns by rows of rooms of 300 by 300. */
function gridOfRooms(columns: number, rows: number): HomeWorkWall[] {
    const walls: HomeWorkWall[] = [];
    for (let row = 0; row <= rows; ++row)
        for (let column = 0; column <= columns; ++column) {
            const [x, y] = [column * 300, row * 300];
            if (column < columns) walls.push(wallRecord(0, [x, y], [x + 300, y]));
            if (row < rows) walls.push(wallRecord(0, [x, y], [x, y + 300]));
        }
    return walls;
}

test("the 3D home comes in slices as native code asks, and a new build, the plan or another solution gives up the one under way", () => {
    const { home, calls, named, file } = connected();
    exchange(home, gridOfRooms(4, 3));
    home.OnAddHomeStack!(0, { value: "" });
    const slices = () =>
        named("AddToScene").map(([, geometries, libraries]) => ({
            ids: (geometries as ResourceGeometry[]).map(({ ObjectID }) => ObjectID),
            libraries: libraries as ResourceLibrary[],
        }));
    const buildWhole = () => {
        calls.length = 0;
        home.OnDoBuildScene!(false);
        let asked = 0;
        while (home.OnBuildSceneSlice!()) ++asked;
        return { asked, slices: slices() };
    };

    const whole = buildWhole();
    const ids = whole.slices.flatMap((slice) => slice.ids);
    assert.equal(ids.length, 31 + 12 * 2, "every wall, floor and ceiling");
    assert.equal(new Set(ids).size, ids.length);
    assert.ok(whole.asked >= 2, `${whole.asked}`);
    assert.equal(whole.slices.length, whole.asked + 1);
    assert.equal(named("SetLayerRoomCache").length, 1);
    assert.equal((named("SetLayerRoomCache")[0]![1] as unknown[]).length, 12);
    assert.deepEqual(
        calls.at(-1)?.[0],
        "SetLayerRoomCache",
        "the rooms' boundaries come once the bodies are all there",
    );

    // Begun twice: the second build starts from the beginning and gives the same home. The rooms found by the first
    // are not looked for again, so it has fewer slices without bodies.
    calls.length = 0;
    home.OnDoBuildScene!(false);
    assert.equal(home.OnBuildSceneSlice!(), true);
    assert.equal(named("SetLayerRoomCache").length, 0);
    const withBodies = (built: ReturnType<typeof slices>) => built.filter(({ ids }) => ids.length > 0);
    assert.deepEqual(withBodies(buildWhole().slices), withBodies(whole.slices));

    // Entering the plan drops the 3D home: what was left of its build is not made.
    home.OnDoBuildScene!(false);
    home.OnBuildSceneSlice!();
    home.OnSetEditLayer!(0);
    calls.length = 0;
    assert.equal(home.OnBuildSceneSlice!(), false);
    assert.deepEqual(named("AddToScene"), []);

    // Another solution opened: none of the last one's bodies comes after it.
    const saved = file.save();
    home.OnDoBuildScene!(false);
    home.OnBuildSceneSlice!();
    file.open(saved);
    calls.length = 0;
    assert.equal(home.OnBuildSceneSlice!(), false);
    assert.deepEqual(named("AddToScene"), []);
});

test("a step tells the editor which rooms went and which came, and undo and redo say whether they stepped", () => {
    const { home, calls, named } = connected();
    const drawn = exchange(home, twoRooms());
    const before = commit(home, named).map(({ ID }) => ID);
    assert.equal(home.OnUndoHomeStack!(), true);
    assert.equal(home.OnRedoHomeStack!(), true);
    assert.equal(home.OnRedoHomeStack!(), false, "there is nothing left to redo");

    // Taking the wall between the rooms away leaves one room where there were two.
    home.OnSetEditLayer!(0);
    calls.length = 0;
    home.OnDeleteObject!(drawn.walls[6]!.ID);
    home.OnDeleteObject!(0);
    home.OnAddHomeStack!(0, { value: "" });
    const removed = named("SetEditRoom").filter(([, , bRemove]) => bRemove === true);
    const added = named("SetEditRoom").filter(([, , bRemove]) => bRemove === false);
    // The room that is left keeps one of the two ids; the other room is gone.
    const gone = removed.map(([, room]) => (room as HomeWorkRoom).ID);
    assert.equal(added.length, 1);
    const kept = (added[0]![1] as HomeWorkRoom).ID;
    assert.deepEqual([...gone, kept].sort(), before.sort());
    assert.ok(Math.abs((added[0]![1] as HomeWorkRoom).AreaSize - 580 * 280 * 100) < 1);
    assert.deepEqual(calls.at(-1), ["SetEditOver"]);
});

test("an empty solution from the editor starts a new document, and what it saves unpacks again", () => {
    const { channel, named } = recordingChannel();
    const ids = new Ids();
    const file = new SolutionFile(ids, [connectHome(channel, ids, new Materials(ids), new Storeys())]);
    const solution: {
        OnInitSolution?: (packed: string) => void;
        OnSerializeSolution?: (out: { value: string }) => void;
    } = {};
    const packer = {
        PackText: (text: string, out: { value?: string }) => ((out.value = `packed:${text}`), true),
        UnpackText: (packed: string, out: { value?: string }) =>
            packed.startsWith("packed:") ? ((out.value = packed.slice(7)), true) : false,
    };
    connectSolution(solution as never, packer, file);

    solution.OnInitSolution!("");
    assert.equal(named("InitLayer").length, 1, "the editor hears of the new document's storeys");
    const packed = { value: "" };
    solution.OnSerializeSolution!(packed);
    assert.ok(packed.value.startsWith("packed:{"));

    solution.OnInitSolution!(packed.value);
    assert.equal(named("InitLayer").length, 2);
    assert.throws(() => solution.OnInitSolution!("damaged"), /cannot be unpacked/);
});
