#pragma once
// Requests of a later start, as the tests write them.
#include "AppMain/SingleInstance.h"

inline Quorvel::LaterStartRequest Code(long code, bool noUpload = false) {
  Quorvel::LaterStartRequest request;
  request.taskCode = code;
  request.noUpload = noUpload;
  return request;
}
