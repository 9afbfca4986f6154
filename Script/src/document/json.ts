import type { Libraries } from "../native/api";
import { deeperThanAllowed, MOST, tooMany } from "./limits";

/**
 * The most entries of any list or members of any object in a JSON text; the most entries of the lists and objects
 * that hold one another, up to the entry being read, counted together; and how deep they nest.
 */
export interface JsonMeasure {
    readonly longest: number;
    readonly open: number;
    readonly deepest: number;
}

/** How deep a text is followed before it is judged too deep, as the native measure does. */
const DEEPEST_MEASURED = 1024;

/**
 * The measure in the script itself, which gives what the native one gives: the native one is hundreds of times
 * faster, which a document at the bound of its text needs.
 */
export function measureJson(text: string): JsonMeasure {
    const counts: number[] = [];
    let longest = 0;
    let open = 0;
    let mostOpen = 0;
    let deepest = 0;
    for (let at = 0; at < text.length; at++) {
        const code = text.charCodeAt(at);
        if (code === 0x22) {
            for (at++; at < text.length && text.charCodeAt(at) !== 0x22; at++) if (text.charCodeAt(at) === 0x5c) at++;
        } else if (code === 0x5b || code === 0x7b) {
            if (counts.length === DEEPEST_MEASURED) return { longest, open: mostOpen, deepest: DEEPEST_MEASURED + 1 };
            counts.push(1);
            longest = Math.max(longest, 1);
            mostOpen = Math.max(mostOpen, ++open);
            deepest = Math.max(deepest, counts.length);
        } else if ((code === 0x5d || code === 0x7d) && counts.length > 0) open -= counts.pop()!;
        else if (code === 0x2c && counts.length > 0) {
            longest = Math.max(longest, ++counts[counts.length - 1]);
            mostOpen = Math.max(mostOpen, ++open);
        }
    }
    return { longest, open: mostOpen, deepest };
}

let measure: (text: string) => JsonMeasure = measureJson;

/** Texts are measured by the application from now on. */
export function measureJsonWith(services: Pick<Libraries["ScriptServices"], "MeasureJson">): void {
    measure = (text) => {
        const longest = { value: 0 };
        const open = { value: 0 };
        const deepest = { value: 0 };
        services.MeasureJson(text, longest, open, deepest);
        return { longest: longest.value, open: open.value, deepest: deepest.value };
    };
}

/**
 * Why the engine's JSON reader must not be given `text`: a list or an object of more than `MOST.entries` entries, as
 * many in lists that hold one another, or lists and objects nested more than `MOST.nesting` deep. The engine keeps every entry of the list that it is reading
 * on its own stack, and a list of a few hundred thousand numbers overflows it and ends the application. Nothing for a
 * text within the bounds, whether or not it is JSON at all: the reader finds what else is wrong with it.
 */
export function jsonBeyondLimits(text: string): string | undefined {
    const { longest, open, deepest } = measure(text);
    if (deepest > MOST.nesting) return deeperThanAllowed("lists", MOST.nesting);
    if (longest > MOST.entries) return tooMany(longest, "entries in one list", MOST.entries);
    if (open > MOST.entries) return tooMany(open, "entries in lists inside one another", MOST.entries);
    return undefined;
}

/** A text that the reader was not given, with the reason that names the count and the most. */
export class BeyondLimits extends Error {}

/**
 * What `JSON.parse` answers for an outside text, or a throw before the engine reads a text beyond the bounds of
 * `jsonBeyondLimits`. The only way into the engine's reader: the build refuses a bundle that calls it elsewhere.
 */
export function readJson(text: string): unknown {
    const beyond = jsonBeyondLimits(text);
    if (beyond !== undefined) throw new BeyondLimits(beyond);
    return JSON.parse(text);
}
