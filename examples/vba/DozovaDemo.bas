Attribute VB_Name = "DozovaDemo"
' dozova from VBA in Excel, Word or Access: import this module and
' vb\dozova.bas into a workbook, document or database (File, Import File),
' put dozova.dll (64-bit Office: dozova64.dll) beside the saved file, and run
' RunDozovaDemo from the Immediate window (Ctrl+G) or a button (a procedure
' named as its module cannot be called by that name). Each helper's answer
' goes to the Immediate window.
Option Explicit

' What differs between the applications, asked of the one that runs the
' module through an Object, so that the module compiles in each: the folder
' of the file that holds this code (Excel ThisWorkbook.Path, Word
' ThisDocument.Path, Access CurrentProject.Path) and the window that owns
' the dialogs (Excel Application.hWnd, Word ActiveWindow.Hwnd, Access
' Application.hWndAccessApp; 0 for none).
Private Function CodeFolder() As String
    Dim officeApp As Object
    Set officeApp = Application
    Select Case officeApp.Name
    Case "Microsoft Word": CodeFolder = officeApp.MacroContainer.Path
    Case "Microsoft Access": CodeFolder = officeApp.CurrentProject.Path
    Case Else: CodeFolder = officeApp.ThisWorkbook.Path
    End Select
End Function

#If VBA7 Then
Private Function OwnerWindow() As LongPtr
#Else
Private Function OwnerWindow() As Long
#End If
    Dim officeApp As Object
    Set officeApp = Application
    Select Case officeApp.Name
    Case "Microsoft Word": OwnerWindow = officeApp.ActiveWindow.hWnd
    Case "Microsoft Access": OwnerWindow = officeApp.hWndAccessApp
    Case Else: OwnerWindow = officeApp.hWnd
    End Select
End Function

Public Sub RunDozovaDemo()
    Dim chosen() As String, i As Long, shade As Long
    ' LoadDozova first: before it, a call of the library fails with error 53 or 48.
    If Not LoadDozova(CodeFolder()) Then
        MsgBox "dozova was not loaded; the next call says why.", vbExclamation
    End If
    Debug.Print "dozova " & DozovaVersion()
    Debug.Print "decimal separator: " & DozovaDecimalSeparator()
    Debug.Print "Favorites: " & DozovaFavoritesFolder(OwnerWindow(), "dozova demo")
    Debug.Print "C:\Windows is a folder: " & DozovaIsDirectory("C:\Windows")
    DozovaSaveNumber "Demo ratio", 1.5
    Debug.Print "Demo ratio: " & DozovaLoadNumber("Demo ratio", 0)
    ' The caption titles the error boxes, not the dialog.
    chosen = DozovaOpenFiles(OwnerWindow(), "dozova demo", "Office files|*.xlsx;*.docx;*.accdb|All files|*.*")
    If UBound(chosen) = -1 Then
        Debug.Print "no file chosen"
    Else
        For i = 0 To UBound(chosen)
            Debug.Print chosen(i)
        Next i
    End If
    Debug.Print "folder: " & DozovaBrowseForFolder(OwnerWindow(), "dozova demo")
    Debug.Print "picked: " & DozovaPickFolder(OwnerWindow(), "dozova demo", CodeFolder())
    Debug.Print "saved as: " & DozovaSaveFile(OwnerWindow(), "dozova demo", "Text files|*.txt", "notes", "txt")
    shade = RGB(51, 102, 204)
    If DozovaChooseColor(OwnerWindow(), "dozova demo", shade) Then Debug.Print "colour: " & Hex$(shade)
End Sub
