#pragma once

// Hands the pages of freed heap blocks back to the system. The C library
// keeps a large block it once handed out in its heap after it is freed, so
// a picture dropped for good would still count in the program's memory.
// Costs a walk over the heap: call it after dropping large blocks, not in a
// frame.
void returnFreedMemory();
