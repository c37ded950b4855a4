#pragma once
// The criteria and action row builders, as a rules panel has them made.
#include "GuiViewClasses/RulesCriteriaActions/RulesPanelRowPanels.h"

RuleRowPanelMakers MakeRowBuilderPanels();
