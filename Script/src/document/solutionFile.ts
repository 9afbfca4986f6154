import * as v from "valibot";
import { IdMap } from "./idMap";
import { BeyondLimits, readJson } from "./json";
import { type Ids, RESERVED_IDS } from "./ids";
import { beyondLimitsInChinese, isBeyondLimits, MOST } from "./limits";
import { Id } from "./values";

const FORMAT = "VeloraCanvas solution";
export const FILE_VERSION = 1;

/** One member of the solution file, and the part of the scene that it stands for. */
export interface Section<Stored = unknown> {
    readonly name: string;
    /** Given `undefined` for a new solution and for a file without this member, so it needs a default. */
    readonly schema: v.GenericSchema<unknown, Stored>;
    /** The ids that the section owns, not those that it refers to. */
    idsIn?(stored: Stored): number[];
    /**
     * Why a checked member could not be opened although each of its lists is within its bound, for what follows from
     * it rather than what it holds; asked when a document is opened, not when one is saved, as the editor keeps to it.
     */
    beyondOnOpen?(stored: Stored): string | undefined;
    /** Drops all that belongs to the last solution, handles included, and builds this one. */
    load(stored: Stored): void;
    /** What was designed, never what follows from it. Runs after every pause in editing, and changes nothing. */
    save(): Stored;
}

const Heading = v.looseObject({ format: v.literal(FORMAT), version: Id, nextId: Id });
type Members = v.InferOutput<typeof Heading>;

const NEW_SOLUTION: Members = { format: FORMAT, version: FILE_VERSION, nextId: 1 };

/** A solution that this application does not open, with the reason in the designer's words. */
class Refusal extends Error {
    constructor(
        message: string,
        readonly reason: string,
    ) {
        super(message);
    }
}

/** A member as a section handed it out for saving, as it was checked, and as text once it was written. */
interface Saved {
    readonly value: unknown;
    readonly stored: unknown;
    text?: string;
}

/** Opens and saves a solution as JSON text; Docs/SolutionFile.md describes it. Sections load in the order given. */
export class SolutionFile {
    /** Members that no section here knows are saved again as they came. */
    private opened = NEW_SOLUTION;
    private isHalfBuilt = false;
    /**
     * The members of the last save. Sections hand out values that they never change afterwards, so one that hands
     * out the very same value again, such as a home that was not edited since, is not checked or written out again.
     */
    private lastSaved: Record<string, Saved> = {};
    /**
     * The text that was last found openable, as its check left it. A share or a server file is checked before the
     * scene is let go and then opened: the second check of the same text is not made again.
     */
    private lastChecked?: { readonly text: string; readonly members: Members };

    constructor(
        private readonly ids: Ids,
        private readonly sections: readonly Section[],
    ) {}

    startNew(): void {
        this.lastChecked = undefined;
        this.load(NEW_SOLUTION);
    }

    /** Throws, before anything is dropped or built, unless the whole text is a solution that this version can read. */
    open(text: string): void {
        const known = this.lastChecked;
        this.lastChecked = undefined;
        if (known && known.text === text) this.build(known.members);
        else this.load(this.read(text));
    }

    /** Why the text would be refused, in words for the designer; nothing for one that opens. Changes nothing. */
    refusal(text: string): string | undefined {
        this.lastChecked = undefined;
        try {
            this.lastChecked = { text, members: this.checked(this.read(text)) };
            return undefined;
        } catch (error) {
            return error instanceof Refusal ? error.reason : `方案文件已损坏（${String(error)}）`;
        }
    }

    private read(text: string): Members {
        if (text.length > MOST.characters) {
            throw new Refusal(
                `The solution has ${text.length} characters, more than the ${MOST.characters} that a solution may hold`,
                `方案有 ${text.length} 个字符，超过了方案最多的 ${MOST.characters} 个`,
            );
        }
        let value: unknown;
        try {
            value = readJson(text);
        } catch (error) {
            if (error instanceof BeyondLimits) throw refusalOf(`solution: ${error.message}`, error.message);
            throw error;
        }
        const members = parse(Heading, value, "solution");
        if (members.version > FILE_VERSION) {
            throw new Refusal(
                `The solution has version ${members.version}; this application reads up to ${FILE_VERSION}`,
                `方案来自更新版本的应用（格式 ${members.version}），这个版本只能打开格式 ${FILE_VERSION}`,
            );
        }
        return members;
    }

    /** Throws rather than answer a text that lacks a part of the work, or that could not be opened again. */
    save(): string {
        if (this.isHalfBuilt) throw new Error("The solution was not built completely, so it is not saved");
        const members = { ...this.opened };
        for (const section of this.sections) members[section.name] = section.save();
        const saved: Record<string, Saved> = {};
        const checked = this.checked({ ...members, version: FILE_VERSION, nextId: this.ids.limit }, saved);
        // As JSON.stringify writes the whole, member by member.
        const texts: string[] = [];
        for (const name of Object.keys(checked)) {
            const value = checked[name];
            if (value === undefined) continue;
            const member = saved[name];
            const text = member?.text ?? JSON.stringify(value);
            if (member) member.text = text;
            texts.push(`${JSON.stringify(name)}:${text}`);
        }
        this.lastSaved = saved;
        return `{${texts.join(",")}}`;
    }

    private load(unchecked: Members): void {
        this.build(this.checked(unchecked));
    }

    private build(members: Members): void {
        this.lastSaved = {};
        this.isHalfBuilt = true;
        this.opened = members;
        this.ids.restart(members.nextId);
        for (const section of this.sections) section.load(members[section.name]);
        this.isHalfBuilt = false;
    }

    /** With `saved`, a member that the last save checked is taken as it was then, and `saved` gets every member. */
    private checked(unchecked: Members, saved?: Record<string, Saved>): Members {
        const members = { ...unchecked };
        const taken = new IdMap<boolean>(RESERVED_IDS.map((id) => [id, true] as const));
        for (const section of this.sections) {
            const value = members[section.name];
            const last = saved && this.lastSaved[section.name];
            const stored =
                last && value !== undefined && last.value === value
                    ? last.stored
                    : parse(section.schema, value, section.name);
            members[section.name] = stored;
            if (saved) saved[section.name] = last && last.stored === stored ? last : { value, stored };
            const beyond = saved ? undefined : section.beyondOnOpen?.(stored);
            if (beyond !== undefined) throw refusalOf(`${section.name}: ${beyond}`, beyond);
            for (const id of section.idsIn?.(stored) ?? []) {
                if (taken.has(id) || id >= members.nextId)
                    throw new Error(`${section.name}: the id ${id} is not its own`);
                taken.set(id, true);
            }
        }
        return members;
    }
}

function parse<T>(schema: v.GenericSchema<unknown, T>, value: unknown, place: string): T {
    const result = v.safeParse(schema, value, { abortEarly: true });
    if (result.success) return result.output;
    const [issue] = result.issues;
    throw refusalOf(`${[place, v.getDotPath(issue)].filter(Boolean).join(".")}: ${issue.message}`, issue.message);
}

/** The refusal of a document for `issue`, whose place in the document `message` gives. */
function refusalOf(message: string, issue: string): Refusal {
    return new Refusal(
        message,
        isBeyondLimits(issue)
            ? `方案超出了可以打开的大小：${beyondLimitsInChinese(issue)}`
            : `方案文件已损坏（${message}）`,
    );
}
