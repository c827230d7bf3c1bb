// Linux-side test controls of the platform (no published equivalent): counts
// of live platform objects, and forced results of named operations, so tests
// reach failure paths with the real implementation underneath.
//
// Operations are named by their published function names ("FSFindFolder",
// "CFBundleCreate", ...). An operation under forcing returns the forced
// status; one that returns an object gives NULL (or false) instead. All
// functions here are thread-safe.
#pragma once

#include <MacTypes.h>

#if defined(__cplusplus)
extern "C" {
#endif

// Live objects whose kind starts with kindPrefix: "CFString", "CFURL",
// "CFBundle"; "CF" counts all three; NULL or "" counts every kind. Constant
// strings (CFSTR) are not counted.
UInt32 PlatformLiveObjectCount(const char* kindPrefix);

// The next count calls of the operation return status (count <= 0 disarms).
void PlatformForceStatus(const char* operation, int count, OSStatus status);

// As PlatformForceStatus, after the next skip calls run normally: with skip
// N the (N+1)th call fails, as in an out-of-memory loop over every N.
void PlatformForceStatusAfter(const char* operation, int skip, int count, OSStatus status);

// Calls of the operation still to be skipped or forced; 0 once the forcing
// has been used up (or none is armed).
int PlatformForcedCallsPending(const char* operation);

// Called by each operation on entry: noErr when it should run normally, else
// the status to return (the call is then counted as used).
OSStatus PlatformForcedStatus(const char* operation);

// Makes the nth allocation of the platform from now on, on the calling
// thread, fail as when memory runs out (n <= 0 disarms): as in an
// out-of-memory loop over every n. Counted are the library's own allocations
// (operator new) and FreeType's.
void PlatformFailAllocation(int nth);

// True while the armed allocation failure has not happened yet on this thread.
Boolean PlatformAllocationFailurePending(void);

// Disarms every forcing.
void PlatformResetTestControls(void);

#if defined(__cplusplus)
}
#endif
