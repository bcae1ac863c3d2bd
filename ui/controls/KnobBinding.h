// How a control follows a knob: binding puts the control at the head of the
// knob's link chain, so that every knob change runs the links bound earlier
// first and then this control's update hook. Label and edit both bind so.
#pragma once
#include "ui/controls/KnobModel.h"

#include <functional>
#include <memory>

class TKnobBinding {
public:
    TKnobBinding();
    ~TKnobBinding();
    TKnobBinding(const TKnobBinding&) = delete;
    TKnobBinding& operator=(const TKnobBinding&) = delete;

    // The bound knob; nullptr when none is bound or the knob no longer lives.
    TKnobModel* Knob() const;
    // Gives the knob bound so far its previous link back, then binds the new
    // one (nullptr: none) and runs the chain once so the control shows it.
    void SetKnob(TKnobModel* knob);

    // What the control does on every change of its knob, after the earlier links.
    void SetUpdateHook(std::function<void()> hook);
    // The previous link (with the knob as sender), then the update hook.
    void KnobLinkChanged(TObject* sender);

private:
    // Shared with the link the knob holds, so that the chain stays whole when
    // the control goes first: a dead control's node only passes changes on.
    struct TNode {
        TNotifyEvent PrevLink;
        std::function<void()> UpdateHook;
        void Run(TObject* sender) const;
    };
    std::shared_ptr<TNode> FNode;
    TKnobModel* FKnob = nullptr;
    std::weak_ptr<const bool> FKnobAlive;
};
