// One budget of memory for pictures kept to be drawn again (the grids'
// pictures of their cells, the thumbnails read from library files): the
// least recently used pictures give way when a new one would not fit, so the
// memory stays bounded however many materials a page shows.
#pragma once
#include <cstddef>
#include <list>

class TPictureBudget {
public:
    // A picture held within the budget; the budget frees it by Evict().
    class TEntry {
    public:
        TEntry() = default;
        virtual ~TEntry();
        TEntry(const TEntry&) = delete;
        TEntry& operator=(const TEntry&) = delete;
        bool Held() const { return FBudget != nullptr; }

    protected:
        // Frees the picture: the budget needs its room for another one. The
        // budget has let go of the entry already, which may free itself here.
        virtual void Evict() = 0;

    private:
        friend class TPictureBudget;
        TPictureBudget* FBudget = nullptr;
        size_t FBytes = 0;
        std::list<TEntry*>::iterator FPlace;
    };

    explicit TPictureBudget(size_t limit) : FLimit(limit) {}
    ~TPictureBudget();
    TPictureBudget(const TPictureBudget&) = delete;
    TPictureBudget& operator=(const TPictureBudget&) = delete;

    // Takes room for a picture of `bytes`, evicting the least recently used
    // others; false, and nothing evicted, when it is larger than the budget.
    bool Reserve(TEntry& entry, size_t bytes);
    // The entry's picture was just used: it is the last to give way.
    void Touch(TEntry& entry);
    // The owner frees the picture itself.
    void Release(TEntry& entry);
    size_t Used() const { return FUsed; }
    size_t Limit() const { return FLimit; }
    // A smaller limit evicts the least recently used pictures at once.
    void SetLimit(size_t limit);

private:
    // Evicts the least recently used pictures until room bytes more fit.
    void EvictUntil(size_t room);
    size_t FLimit;
    size_t FUsed = 0;
    std::list<TEntry*> FEntries;  // least recently used first
};
