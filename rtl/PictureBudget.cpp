#include "rtl/PictureBudget.h"

TPictureBudget::TEntry::~TEntry()
{
    if (FBudget)
        FBudget->Release(*this);
}

TPictureBudget::~TPictureBudget()
{
    while (!FEntries.empty())
        Release(*FEntries.front());
}

void TPictureBudget::EvictUntil(size_t room)
{
    while (FUsed + room > FLimit) {
        TEntry& oldest = *FEntries.front();
        Release(oldest);
        oldest.Evict();
    }
}

void TPictureBudget::SetLimit(size_t limit)
{
    FLimit = limit;
    EvictUntil(0);
}

bool TPictureBudget::Reserve(TEntry& entry, size_t bytes)
{
    Release(entry);
    if (bytes > FLimit)
        return false;
    EvictUntil(bytes);
    entry.FBudget = this;
    entry.FBytes = bytes;
    entry.FPlace = FEntries.insert(FEntries.end(), &entry);
    FUsed += bytes;
    return true;
}

void TPictureBudget::Touch(TEntry& entry)
{
    if (entry.FBudget == this)
        FEntries.splice(FEntries.end(), FEntries, entry.FPlace);
}

void TPictureBudget::Release(TEntry& entry)
{
    if (entry.FBudget != this)
        return;
    FEntries.erase(entry.FPlace);
    FUsed -= entry.FBytes;
    entry.FBudget = nullptr;
    entry.FBytes = 0;
}
