// Qt 6.4's engine takes the call in `return a.b = f()` for a tail call, and never makes the assignment; and it puts
// every element of a spread argument, `f(...list)`, on its stack, which a long list overflows, ending the application.
// Node runs both correctly, so no test would notice: this fails the build when the bundle holds either.
import { readFileSync } from "node:fs";
import ts from "typescript";

const { AmpersandAmpersandToken, BarBarToken, CommaToken, EqualsToken } = ts.SyntaxKind;
const ENDS_WITH_ITS_RIGHT_SIDE = [AmpersandAmpersandToken, BarBarToken, CommaToken, EqualsToken];

function assignsLastCall(node, isAssigned = false) {
    if (ts.isParenthesizedExpression(node)) return assignsLastCall(node.expression, isAssigned);
    if (ts.isConditionalExpression(node)) {
        return assignsLastCall(node.whenTrue, isAssigned) || assignsLastCall(node.whenFalse, isAssigned);
    }
    if (ts.isBinaryExpression(node) && ENDS_WITH_ITS_RIGHT_SIDE.includes(node.operatorToken.kind)) {
        return assignsLastCall(node.right, isAssigned || node.operatorToken.kind === EqualsToken);
    }
    return isAssigned && ts.isCallExpression(node);
}

// The engine's JSON reader keeps every entry of the list that it reads on its stack too: outside text goes to it only
// through the one reader that bounds the text's lists first.
function isInReader(node) {
    for (let at = node.parent; at; at = at.parent) {
        if (ts.isFunctionDeclaration(at) && /^readJson\d*$/.test(at.name?.text ?? "")) return true;
    }
    return false;
}

const path = process.argv[2];
const bundle = ts.createSourceFile(path, readFileSync(path, "utf8"), ts.ScriptTarget.Latest, true);

(function visit(node) {
    const returned = ts.isReturnStatement(node) ? node.expression : ts.isArrowFunction(node) && node.body;
    if (returned && assignsLastCall(returned)) {
        console.error(`error: the engine would skip this assignment; make it a statement: ${node.getText(bundle)}`);
        process.exitCode = 1;
    }
    if (ts.isSpreadElement(node) && (ts.isCallExpression(node.parent) || ts.isNewExpression(node.parent))) {
        console.error(
            `error: a long list would overflow the engine's stack; add it in a loop: ${node.parent.getText(bundle)}`,
        );
        process.exitCode = 1;
    }
    if (ts.isCallExpression(node) && node.expression.getText(bundle) === "JSON.parse" && !isInReader(node)) {
        console.error(`error: read outside text with readJson, which bounds its lists first: ${node.getText(bundle)}`);
        process.exitCode = 1;
    }
    ts.forEachChild(node, visit);
})(bundle);
