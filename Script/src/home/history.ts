import type { Plan } from "./plan/plan";
import type { Storey, Storeys } from "./storeys";

/** An edit of one storey's plan. */
interface PlanStep {
    readonly storey: Storey;
    readonly before: Plan;
    after: Plan;
}

/** A storey added, inserted or deleted, or a storey's height changed: the storeys as they were and as they became. */
interface LayoutStep {
    readonly storeys: Storeys;
    readonly before: Layout;
    readonly after: Layout;
}

type Step = PlanStep | LayoutStep;

/** Which storeys a home has, from the lowest up, and their heights; the storeys keep their plans. */
export interface Layout {
    readonly lowestLevel: number;
    readonly storeys: readonly Storey[];
    readonly heights: readonly number[];
}

export function layoutOf(storeys: Storeys): Layout {
    return {
        lowestLevel: storeys.lowestLevel,
        storeys: storeys.all.slice(),
        heights: storeys.all.map(({ height }) => height),
    };
}

function putLayout(storeys: Storeys, layout: Layout): void {
    storeys.lowestLevel = layout.lowestLevel;
    storeys.all.length = 0;
    layout.storeys.forEach((storey, place) => {
        storey.height = layout.heights[place]!;
        storeys.all.push(storey);
    });
}

function isLayoutStep(step: Step): step is LayoutStep {
    return "storeys" in step;
}

/** The home's undo steps, one for each home step on the application's undo stack. */
export class History {
    /** A step that has been forgotten keeps its place, so that this cursor and the application's move together. */
    private readonly steps: (Step | undefined)[] = [];
    private cursor = 0;

    /** Makes what was edited since the last step a step, and drops those that could have been redone. */
    commit(storey: Storey): void {
        this.push({ storey, before: storey.committed, after: storey.plan });
        storey.committed = storey.plan;
    }

    /** Makes a change of the storeys themselves a step. */
    commitLayout(storeys: Storeys, before: Layout, after: Layout): void {
        this.push({ storeys, before, after });
    }

    /** Counts what was edited since the last step as part of that step. */
    amend(storey: Storey): void {
        const last = this.steps[this.cursor - 1];
        if (last && !isLayoutStep(last) && last.after === storey.committed) last.after = storey.plan;
        storey.committed = storey.plan;
    }

    undo(): boolean {
        const step = this.cursor > 0 ? this.steps[--this.cursor] : undefined;
        if (step && isLayoutStep(step)) putLayout(step.storeys, step.before);
        else if (step) step.storey.plan = step.storey.committed = step.before;
        return step !== undefined;
    }

    redo(): boolean {
        const step = this.cursor < this.steps.length ? this.steps[this.cursor++] : undefined;
        if (step && isLayoutStep(step)) putLayout(step.storeys, step.after);
        else if (step) step.storey.plan = step.storey.committed = step.after;
        return step !== undefined;
    }

    /** Forgets the edits of the plans. A change of the storeys names no plan editor and is kept. */
    forget(): void {
        this.steps.forEach((step, place) => {
            if (step && !isLayoutStep(step)) this.steps[place] = undefined;
        });
    }

    private push(step: Step): void {
        this.steps.splice(this.cursor++, this.steps.length, step);
    }
}
