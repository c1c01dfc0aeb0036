Attribute VB_Name = "DozovaDemo"
' dozova from VBA: import this module and vb\dozova.bas into a document
' (File, Import File), put dozova.dll (64-bit Office: dozova64.dll) beside the
' saved document, and run DozovaDemo from the Immediate window (Ctrl+G) or a
' button. Each helper's answer goes to the Immediate window.
Option Explicit

' The window that owns the dialogs: Excel's own window here; in Word
' ActiveWindow.Hwnd, in Access Application.hWndAccessApp; 0 for none.
#If VBA7 Then
Private Function OwnerWindow() As LongPtr
    OwnerWindow = Application.hWnd
End Function
#Else
Private Function OwnerWindow() As Long
    OwnerWindow = Application.hWnd
End Function
#End If

Public Sub DozovaDemo()
    Dim chosen() As String, i As Long, shade As Long
    ' LoadDozova first: before it, a call of the library fails with error 53 or 48.
    If Not LoadDozova(ThisWorkbook.Path) Then
        MsgBox "dozova was not loaded; the next call says why.", vbExclamation
    End If
    Debug.Print "dozova " & DozovaVersion()
    Debug.Print "decimal separator: " & DozovaDecimalSeparator()
    Debug.Print "Favorites: " & DozovaFavoritesFolder(OwnerWindow(), "dozova demo")
    Debug.Print "C:\Windows is a folder: " & DozovaIsDirectory("C:\Windows")
    DozovaSaveNumber "Demo ratio", 1.5
    Debug.Print "Demo ratio: " & DozovaLoadNumber("Demo ratio", 0)
    ' The caption titles the error boxes, not the dialog.
    chosen = DozovaOpenFiles(OwnerWindow(), "dozova demo", "Workbooks|*.xlsx|All files|*.*")
    If UBound(chosen) = -1 Then
        Debug.Print "no file chosen"
    Else
        For i = 0 To UBound(chosen)
            Debug.Print chosen(i)
        Next i
    End If
    Debug.Print "folder: " & DozovaBrowseForFolder(OwnerWindow(), "dozova demo")
    Debug.Print "picked: " & DozovaPickFolder(OwnerWindow(), "dozova demo", ThisWorkbook.Path)
    Debug.Print "saved as: " & DozovaSaveFile(OwnerWindow(), "dozova demo", "Text files|*.txt", "notes", "txt")
    shade = RGB(51, 102, 204)
    If DozovaChooseColor(OwnerWindow(), "dozova demo", shade) Then Debug.Print "colour: " & Hex$(shade)
End Sub
