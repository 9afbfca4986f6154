import type { Plan } from "./plan/plan";
import type { Storey } from "./storeys";

interface Step {
    readonly storey: Storey;
    readonly before: Plan;
    after: Plan;
}

/** The home's undo steps, one for each home step on the application's undo stack. */
export class History {
    /** A step that has been forgotten keeps its place, so that this cursor and the application's move together. */
    private readonly steps: (Step | undefined)[] = [];
    private cursor = 0;

    /** Makes what was edited since the last step a step, and drops those that could have been redone. */
    commit(storey: Storey): void {
        this.steps.splice(this.cursor++, this.steps.length, { storey, before: storey.committed, after: storey.plan });
        storey.committed = storey.plan;
    }

    /** Counts what was edited since the last step as part of that step. */
    amend(storey: Storey): void {
        const last = this.steps[this.cursor - 1];
        if (last?.after === storey.committed) last.after = storey.plan;
        storey.committed = storey.plan;
    }

    undo(): boolean {
        const step = this.cursor > 0 ? this.steps[--this.cursor] : undefined;
        if (step) step.storey.plan = step.storey.committed = step.before;
        return step !== undefined;
    }

    redo(): boolean {
        const step = this.cursor < this.steps.length ? this.steps[this.cursor++] : undefined;
        if (step) step.storey.plan = step.storey.committed = step.after;
        return step !== undefined;
    }

    forget(): void {
        this.steps.fill(undefined);
    }
}
