#pragma once

#include <QObject>
#include <QPointer>

// Base of the objects that have an identity and one owner: actors, components, managers, data nodes.
class UObject : public QObject {
public:
    using QObject::QObject;

    // True from the request to destroy the object until its memory is freed at the end of the frame.
    bool IsPendingKill() const { return bPendingKill; }

protected:
    void MarkPendingKill() { bPendingKill = true; }

private:
    bool bPendingKill = false;
};

inline bool IsValid(const UObject* Object)
{
    return Object && !Object->IsPendingKill();
}

// The object as a T; null when it is none, or no object.
template <class T, class From>
auto* Cast(From* Object)
{
    return dynamic_cast<std::conditional_t<std::is_const_v<From>, const T, T>*>(Object);
}

// Looks at an object without owning it, and reads as null once its destruction has been asked for.
// T may be incomplete where the pointer is only declared.
template <class T>
class WeakObject {
public:
    WeakObject() = default;
    WeakObject(T* InObject) : Guard(InObject), Object(InObject) {}

    T* Get() const { return IsValid(Guard) ? Object : nullptr; }
    T* operator->() const { return Get(); }
    operator T*() const { return Get(); }

private:
    QPointer<const UObject> Guard;
    T* Object = nullptr;
};

// Gives a class that exists at most once at a time its global pointer, T::Get().
template <class T>
class Global {
public:
    static T* Get() { return Instance; }

protected:
    static void SetGlobal(T* NewInstance) { Instance = NewInstance; }

private:
    static inline T* Instance = nullptr;
};
