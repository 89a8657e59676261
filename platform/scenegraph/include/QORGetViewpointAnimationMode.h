// QORGetViewpointAnimationMode: the process-wide switch of animated viewpoint changes.
#pragma once

// Non-zero (the default, 1) when viewpoint changes may be shown step by step; 0 when they are
// to jump to their end at once. The user's visualisation options decide it in an application;
// a host or a test sets it with QORSetViewpointAnimationMode. User-interface thread only.
int QORGetViewpointAnimationMode();
void QORSetViewpointAnimationMode(int mode);
