import assert from "node:assert/strict";
import { test } from "node:test";
import { flatGeometry } from "../../src/channels/home";
import { byId } from "../../src/home/plan/plan";
import { recordOf, widgetOf } from "../../src/home/widgetRecords";
import { wall, widget } from "./drawing";

test("widgets cross to the editor and back unchanged, whichever way they run", () => {
    const host = wall([0, 0], [500, 0]);
    const walls = byId([host]);
    for (const made of [
        widget(
            "Door",
            [host],
            [
                [100, 0],
                [200, 0],
            ],
            { mirrored: true },
        ),
        widget(
            "Door",
            [host],
            [
                [300, 0],
                [200, 0],
            ],
            { mirrored: true },
        ),
        widget(
            "Door",
            [host],
            [
                [300, 0],
                [200, 0],
            ],
            { mirrored: false },
        ),
    ]) {
        const record = recordOf(made, 3000, walls, flatGeometry([], []));
        assert.equal(record.PointList[0].Z, 3090);
        assert.deepEqual(widgetOf(record, walls), made);
    }
});

test("a door's record tells its hinge as the editor keeps it, and a pillar's outline goes closed", () => {
    const host = wall([0, 0], [500, 0]);
    const walls = byId([host]);
    const forwards = recordOf(
        widget(
            "Door",
            [host],
            [
                [100, 0],
                [200, 0],
            ],
            { mirrored: true },
        ),
        0,
        walls,
        flatGeometry([], []),
    );
    const backwards = recordOf(
        widget(
            "Door",
            [host],
            [
                [200, 0],
                [100, 0],
            ],
            { mirrored: false },
        ),
        0,
        walls,
        flatGeometry([], []),
    );
    // The same leaf: hinged at x 100 either way.
    assert.equal(forwards.bMirror, backwards.bMirror);
    const pillar = recordOf(
        widget(
            "Pillar",
            [],
            [
                [0, 0],
                [40, 0],
                [40, 20],
                [0, 20],
            ],
        ),
        0,
        walls,
        flatGeometry([], []),
    );
    assert.equal(pillar.BRep.length, 5);
    assert.deepEqual(pillar.BRep[4], pillar.BRep[0]);
});
