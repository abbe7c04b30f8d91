#pragma once
// The spreadsheet host contract, whole.

#include "addin/core/host/application.h"
#include "addin/core/host/charts.h"
#include "addin/core/host/command_bars.h"
#include "addin/core/host/object.h"
#include "addin/core/host/range.h"
#include "addin/core/host/shapes.h"
#include "addin/core/host/sheet.h"
#include "addin/core/host/workbook.h"
