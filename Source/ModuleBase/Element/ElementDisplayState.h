#pragma once

// How an element looks. The outline and the element module set the flags, and then call what depends on them.
class IElementDisplayState {
public:
    virtual ~IElementDisplayState() = default;

    virtual void DestroyElement() = 0;
    // Takes over the element module's display state, when the outline registers the element.
    virtual void RefreshState() = 0;
    virtual void UpdateHidden() = 0;
    // Before every deletion, whether or not it can be undone.
    virtual void OnElementRemove() {}
    // Before a deleted element comes back.
    virtual void OnElementRestore() {}
    virtual void OnSelectChange() {}
    virtual void OnFreezeChange() {}

    // A deleted element stays in the world, hidden, so that undo can bring it back.
    bool bDeleted = false;
    bool bSelected = false;
    bool bHidden = false;
    bool bFrozen = false;
    // Whether the actor is hidden now, for whichever reason.
    bool bSceneHidden = false;
    // Set by RefreshState. The element module's switches pass over an element without it.
    bool bDisplayReady = false;
    bool bTypeHidden = false;
    // The element module's height range is active.
    bool bRangeCut = false;
    bool bSelectHighlightOff = false;
    bool bHelperHidden = false;
    bool bSeeThrough = false;
};
