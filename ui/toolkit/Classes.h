// Components with owners, the silent abort, and the event slot types.
#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class TComponent;
class TObject {
public:
    virtual ~TObject() = default;
};

// Ends an operation without a message.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void Abort() { throw EAbort(); }

using TNotifyEvent = std::function<void(TObject* sender)>;

// Tells dispatch code whether an object still lives after a callback that may
// have destroyed it (a button that closes its own window).
class TAliveToken {
public:
    TAliveToken() = default;  // refers to nothing: never alive
    explicit TAliveToken(const std::shared_ptr<bool>& flag) : FFlag(flag) {}
    bool Alive() const { return !FFlag.expired(); }
private:
    std::weak_ptr<bool> FFlag;
};

// An owned object that frees the components it owns when it is freed. A
// component freed on its own leaves its owner's list.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Component(int index) const { return FComponents[index]; }
    TAliveToken AliveToken() const { return TAliveToken(FAlive); }

    std::string Name;
    int Tag = 0;

protected:
    // Frees every owned component now (a form does this before its window goes).
    void DestroyComponents();

private:
    TComponent* FOwner;
    std::vector<TComponent*> FComponents;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
