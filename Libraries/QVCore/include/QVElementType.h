#pragma once

namespace Quorvel {

// The element-type codes that the model, its documents and the editors share.
enum QVElementType {
  QVElementType_Block = 0,
  QVElementType_Trial = 1,
  QVElementType_Event = 2,
  QVElementType_TrialVariable = 3,
  QVElementType_Rule = 4,
  QVElementType_Response = 5,
  QVElementType_StimList = 8,
  QVElementType_ParticipantGroup = 9,
  QVElementType_ExperimentVariable = 10,  // the experiment's own variables
  QVElementType_TagSet = 11,
  QVElementType_Tag = 12,
  QVElementType_CodeCount = 13,  // one past the highest code
};

// How an element type's name is asked for; the editors use the singular only.
enum NounForm { NounForm_Singular = 0 };

}  // namespace Quorvel
