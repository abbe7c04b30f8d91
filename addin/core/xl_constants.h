#pragma once
// Excel's and Office's published constants, named once. Tool code uses these names, never the
// numbers.

#include <cstdint>

namespace kiravel::xl {

// XlCalculation
inline constexpr int32_t xlCalculationAutomatic = -4105;
inline constexpr int32_t xlCalculationManual = -4135;
inline constexpr int32_t xlCalculationSemiautomatic = 2;

// XlReferenceStyle
inline constexpr int32_t xlA1 = 1;
inline constexpr int32_t xlR1C1 = -4150;

// XlHAlign
inline constexpr int32_t xlHAlignGeneral = 1;
inline constexpr int32_t xlHAlignLeft = -4131;
inline constexpr int32_t xlHAlignCenter = -4108;
inline constexpr int32_t xlHAlignRight = -4152;
inline constexpr int32_t xlHAlignFill = 5;
inline constexpr int32_t xlHAlignJustify = -4130;
inline constexpr int32_t xlHAlignCenterAcrossSelection = 7;
inline constexpr int32_t xlHAlignDistributed = -4117;

// XlVAlign
inline constexpr int32_t xlVAlignTop = -4160;
inline constexpr int32_t xlVAlignCenter = -4108;
inline constexpr int32_t xlVAlignBottom = -4107;
inline constexpr int32_t xlVAlignJustify = -4130;
inline constexpr int32_t xlVAlignDistributed = -4117;

// XlMousePointer
inline constexpr int32_t xlDefault = -4143;
inline constexpr int32_t xlWait = 2;
inline constexpr int32_t xlNorthwestArrow = 1;
inline constexpr int32_t xlIBeam = 3;

// XlWindowState
inline constexpr int32_t xlMaximized = -4137;
inline constexpr int32_t xlMinimized = -4140;
inline constexpr int32_t xlNormal = -4143;

// XlDisplayDrawingObjects
inline constexpr int32_t xlDisplayShapes = -4104;
inline constexpr int32_t xlPlaceholders = 2;
inline constexpr int32_t xlHide = 3;

// XlEnableSelection
inline constexpr int32_t xlNoRestrictions = 0;
inline constexpr int32_t xlUnlockedCells = 1;
inline constexpr int32_t xlNoSelection = -4142;

// XlCutCopyMode (False is 0)
inline constexpr int32_t xlCopy = 1;
inline constexpr int32_t xlCut = 2;

// XlPasteType
inline constexpr int32_t xlPasteAll = -4104;
inline constexpr int32_t xlPasteFormulas = -4123;
inline constexpr int32_t xlPasteValues = -4163;
inline constexpr int32_t xlPasteFormats = -4122;

// XlFindLookIn, XlLookAt, XlSearchOrder (Find and Replace)
inline constexpr int32_t xlFormulas = -4123;
inline constexpr int32_t xlValues = -4163;
inline constexpr int32_t xlWhole = 1;
inline constexpr int32_t xlPart = 2;
inline constexpr int32_t xlByRows = 1;
inline constexpr int32_t xlByColumns = 2;

// XlCellType (Range.SpecialCells)
inline constexpr int32_t xlCellTypeConstants = 2;
inline constexpr int32_t xlCellTypeFormulas = -4123;
inline constexpr int32_t xlCellTypeBlanks = 4;
inline constexpr int32_t xlCellTypeComments = -4144;
inline constexpr int32_t xlCellTypeLastCell = 11;
inline constexpr int32_t xlCellTypeVisible = 12;
inline constexpr int32_t xlCellTypeAllFormatConditions = -4172;
inline constexpr int32_t xlCellTypeAllValidation = -4174;

// XlSpecialCellsValue (bits, combined by adding)
inline constexpr int32_t xlNumbers = 1;
inline constexpr int32_t xlTextValues = 2;
inline constexpr int32_t xlLogical = 4;
inline constexpr int32_t xlErrors = 16;

// Application.InputBox Type: a cell reference, answered as a Range
inline constexpr int32_t kInputTypeReference = 8;

// Colours and general
inline constexpr int32_t xlNone = -4142;
inline constexpr int32_t xlAutomatic = -4105;

// XlPattern
inline constexpr int32_t xlSolid = 1;
inline constexpr int32_t xlGray50 = -4125;

// XlLineStyle
inline constexpr int32_t xlContinuous = 1;
inline constexpr int32_t xlDash = -4115;
inline constexpr int32_t xlDashDot = 4;
inline constexpr int32_t xlDashDotDot = 5;
inline constexpr int32_t xlDot = -4118;
inline constexpr int32_t xlDouble = -4119;
inline constexpr int32_t xlSlantDashDot = 13;
inline constexpr int32_t xlLineStyleNone = -4142;

// XlBorderWeight
inline constexpr int32_t xlHairline = 1;
inline constexpr int32_t xlThin = 2;
inline constexpr int32_t xlMedium = -4138;
inline constexpr int32_t xlThick = 4;

// XlBordersIndex
inline constexpr int32_t xlDiagonalDown = 5;
inline constexpr int32_t xlDiagonalUp = 6;
inline constexpr int32_t xlEdgeLeft = 7;
inline constexpr int32_t xlEdgeTop = 8;
inline constexpr int32_t xlEdgeBottom = 9;
inline constexpr int32_t xlEdgeRight = 10;
inline constexpr int32_t xlInsideVertical = 11;
inline constexpr int32_t xlInsideHorizontal = 12;

// MsoControlType
inline constexpr int32_t msoControlButton = 1;
inline constexpr int32_t msoControlPopup = 10;

// MsoButtonStyle
inline constexpr int32_t msoButtonCaption = 2;

// MsoButtonState
inline constexpr int32_t msoButtonUp = 0;
inline constexpr int32_t msoButtonDown = -1;

// --- Drawing objects ---------------------------------------------------------------------------
// MsoShapeType (Shape.Type)
inline constexpr int32_t msoAutoShape = 1;
inline constexpr int32_t msoChart = 3;
inline constexpr int32_t msoComment = 4;
inline constexpr int32_t msoFreeform = 5;
inline constexpr int32_t msoGroup = 6;
inline constexpr int32_t msoLine = 9;
inline constexpr int32_t msoPicture = 13;
inline constexpr int32_t msoTextBox = 17;

// MsoAutoShapeType (Shapes.AddShape)
inline constexpr int32_t msoShapeRectangle = 1;
inline constexpr int32_t msoShapeOval = 9;

// MsoTextOrientation (Shapes.AddTextbox)
inline constexpr int32_t msoTextOrientationHorizontal = 1;

// MsoEditingType and MsoSegmentType (freeform builders and nodes)
inline constexpr int32_t msoEditingAuto = 0;
inline constexpr int32_t msoEditingCorner = 1;
inline constexpr int32_t msoSegmentLine = 0;
inline constexpr int32_t msoSegmentCurve = 1;

// MsoZOrderCmd (Shape.ZOrder)
inline constexpr int32_t msoBringToFront = 0;
inline constexpr int32_t msoSendToBack = 1;
inline constexpr int32_t msoBringForward = 2;
inline constexpr int32_t msoSendBackward = 3;

// MsoLineStyle (Line.Style)
inline constexpr int32_t msoLineSingle = 1;
inline constexpr int32_t msoLineThinThin = 2;
inline constexpr int32_t msoLineThinThick = 3;
inline constexpr int32_t msoLineThickThin = 4;
inline constexpr int32_t msoLineThickBetweenThin = 5;

// MsoLineDashStyle (Line.DashStyle)
inline constexpr int32_t msoLineSolid = 1;
inline constexpr int32_t msoLineSquareDot = 2;
inline constexpr int32_t msoLineRoundDot = 3;
inline constexpr int32_t msoLineDash = 4;
inline constexpr int32_t msoLineDashDot = 5;
inline constexpr int32_t msoLineDashDotDot = 6;
inline constexpr int32_t msoLineLongDash = 7;
inline constexpr int32_t msoLineLongDashDot = 8;

// XlPlacement (Shape.Placement)
inline constexpr int32_t xlMoveAndSize = 1;
inline constexpr int32_t xlMove = 2;
inline constexpr int32_t xlFreeFloating = 3;

// Chart.Location.
inline constexpr int32_t xlLocationAsNewSheet = 1;
inline constexpr int32_t xlLocationAsObject = 2;

// Built-in command bar control ids that the context probes read.
inline constexpr int32_t kControlIdEditProbe = 18;     // disabled while a cell is edited
inline constexpr int32_t kControlIdDesignMode = 1605;  // pressed while design mode is on

// XlWBATemplate (Workbooks.Add)
inline constexpr int32_t xlWBATWorksheet = -4167;

// XlDirection (Range.End)
inline constexpr int32_t xlUp = -4162;
inline constexpr int32_t xlDown = -4121;
inline constexpr int32_t xlToLeft = -4159;
inline constexpr int32_t xlToRight = -4161;

// XlFormatConditionType
inline constexpr int32_t xlCellValue = 1;
inline constexpr int32_t xlExpression = 2;

// XlFormatConditionOperator (conditional formats and validation)
inline constexpr int32_t xlBetween = 1;
inline constexpr int32_t xlNotBetween = 2;
inline constexpr int32_t xlEqual = 3;
inline constexpr int32_t xlNotEqual = 4;
inline constexpr int32_t xlGreater = 5;
inline constexpr int32_t xlLess = 6;
inline constexpr int32_t xlGreaterEqual = 7;
inline constexpr int32_t xlLessEqual = 8;

// XlDVType
inline constexpr int32_t xlValidateInputOnly = 0;
inline constexpr int32_t xlValidateWholeNumber = 1;
inline constexpr int32_t xlValidateDecimal = 2;
inline constexpr int32_t xlValidateList = 3;
inline constexpr int32_t xlValidateDate = 4;
inline constexpr int32_t xlValidateTime = 5;
inline constexpr int32_t xlValidateTextLength = 6;
inline constexpr int32_t xlValidateCustom = 7;

// XlDVAlertStyle
inline constexpr int32_t xlValidAlertStop = 1;
inline constexpr int32_t xlValidAlertWarning = 2;
inline constexpr int32_t xlValidAlertInformation = 3;

// XlIMEMode
inline constexpr int32_t xlIMEModeNoControl = 0;
inline constexpr int32_t xlIMEModeHalfAlpha = 8;

// XlUnderlineStyle
inline constexpr int32_t xlUnderlineStyleNone = -4142;
inline constexpr int32_t xlUnderlineStyleSingle = 2;
inline constexpr int32_t xlUnderlineStyleDouble = -4119;
inline constexpr int32_t xlUnderlineStyleSingleAccounting = 4;
inline constexpr int32_t xlUnderlineStyleDoubleAccounting = 5;

// XlPictureAppearance and XlCopyPictureFormat (Range.CopyPicture)
inline constexpr int32_t xlScreen = 1;
inline constexpr int32_t xlPrinter = 2;
inline constexpr int32_t xlPicture = -4147;
inline constexpr int32_t xlBitmap = 2;

// XlHAlign / XlVAlign shared: centred
inline constexpr int32_t xlCenter = -4108;
inline constexpr int32_t xlTop = -4160;

}  // namespace kiravel::xl
