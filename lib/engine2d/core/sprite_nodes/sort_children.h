#pragma once

namespace engine2d
{

class SGArray;

// Sorts an array of nodes by z order, ties by arrival order, with a stable insertion sort
// (nearly free for the nearly sorted arrays nodes keep). A null array is left alone.
void sortChildrenByZAndArrival(SGArray* children);

} // namespace engine2d
