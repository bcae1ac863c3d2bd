/*
 * Hooks a control into a knob's change notification. SetKnob keeps the knob's current link in the
 * shared node and gives the knob a link that runs the node instead. A weak token tells whether the
 * knob still lives.
 */
#include "ui/controls/KnobBinding.h"

// Copies before calling, so that a handler may rebind.
void TKnobBinding::TNode::Run(TObject* sender) const
{
    if (PrevLink) {
        const TNotifyEvent prevLink = PrevLink;
        prevLink(sender);
    }
    if (UpdateHook) {
        const std::function<void()> hook = UpdateHook;
        hook();
    }
}

TKnobBinding::TKnobBinding() : FNode(std::make_shared<TNode>()) {}

TKnobBinding::~TKnobBinding()
{
    FNode->UpdateHook = nullptr;
}

TKnobModel* TKnobBinding::Knob() const
{
    return FKnobAlive.expired() ? nullptr : FKnob;
}

void TKnobBinding::SetKnob(TKnobModel* knob)
{
    // The old link goes back before the new knob's link is read; otherwise binding the same knob
    // again would store the node's own link in PrevLink, and Run would call itself endlessly.
    if (TKnobModel* bound = Knob())
        bound->SetLink(FNode->PrevLink);
    FNode->PrevLink = nullptr;
    FKnob = nullptr;
    FKnobAlive.reset();
    if (!knob)
        return;
    FKnob = knob;
    FKnobAlive = knob->KnobAlive();
    FNode->PrevLink = knob->Link();
    knob->SetLink([node = FNode](TObject* sender) { node->Run(sender); });
    KnobLinkChanged(knob->Sender());
}

void TKnobBinding::SetUpdateHook(std::function<void()> hook)
{
    FNode->UpdateHook = std::move(hook);
}

void TKnobBinding::KnobLinkChanged(TObject* sender)
{
    FNode->Run(sender);
}
