Attribute VB_Name = "dozova"
' dozova.dll and dozova64.dll for Visual Basic hosts: VB6, and VBA in 32-bit
' and 64-bit Office. Put dozova.dll (32-bit hosts) or dozova64.dll (64-bit
' Office) beside the program or on the PATH. VB passes an ANSI copy of a ByVal
' String to a DLL. In 32-bit hosts every export is stdcall, and each
' declaration pushes exactly the argument bytes the export removes: a ByVal
' Long, LongPtr or String 4 bytes, a ByVal Double 8. In 64-bit Office a
' LongPtr and a String are 8 bytes, the window handles are LongPtr.
Option Explicit

Public Const OFN_ALLOWMULTISELECT As Long = &H200
Public Const OFN_FILEMUSTEXIST As Long = &H1000
Public Const OFN_PATHMUSTEXIST As Long = &H800
Public Const OFN_HIDEREADONLY As Long = &H4
Public Const OFN_EXPLORER As Long = &H80000

Public Const DOZOVA_SORT_ASCENDING As Long = 0
Public Const DOZOVA_SORT_DESCENDING As Long = 1
Public Const DOZOVA_SORT_NONE As Long = 2

Private Const MAX_PATH As Long = 260

#If VBA7 Then
    ' Office 2010 and later: PtrSafe, and LongPtr for the window handles.
    #If Win64 Then
        ' 64-bit Office loads the 64-bit companion.
        Public Declare PtrSafe Function dozova_version Lib "dozova64.dll" (ByVal buffer As String, ByVal buffer_size As Long) As Long
        Public Declare PtrSafe Function favorites_path Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal caption As String, ByVal path As String) As Long
        Public Declare PtrSafe Function commdlg_open Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal caption As String, ByVal flags As Long, ByVal filter As String, ByVal start_in_favorites As Long, ByVal initial_dir As String, ByVal file_buffer_size As Long, ByVal file_buffer As String, ByVal sort_order As Long) As Long
        Public Declare PtrSafe Function browse_folder Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal caption As String, ByVal path As String) As Long
        Public Declare PtrSafe Function is_a_directory Lib "dozova64.dll" (ByVal path As String) As Long
        Public Declare PtrSafe Function is_a_file Lib "dozova64.dll" (ByVal path As String) As Long
        Public Declare PtrSafe Function is_uppercase Lib "dozova64.dll" (ByVal character As Long) As Long
        Public Declare PtrSafe Function is_lowercase Lib "dozova64.dll" (ByVal character As Long) As Long
        Public Declare PtrSafe Function is_mixed_case Lib "dozova64.dll" (ByVal first As Long, ByVal second As Long) As Long
        Public Declare PtrSafe Function decimal_pt Lib "dozova64.dll" (ByVal buffer As String, ByVal buffer_size As Long) As Long
        Public Declare PtrSafe Function get_kiv_settings_double Lib "dozova64.dll" (ByVal value_name As String, ByVal default_value As Double) As Double
        Public Declare PtrSafe Function put_kiv_settings_double Lib "dozova64.dll" (ByVal value_name As String, ByVal value As Double) As Long
    #Else
        Public Declare PtrSafe Function dozova_version Lib "dozova.dll" (ByVal buffer As String, ByVal buffer_size As Long) As Long
        Public Declare PtrSafe Function favorites_path Lib "dozova.dll" (ByVal owner As LongPtr, ByVal caption As String, ByVal path As String) As Long
        Public Declare PtrSafe Function commdlg_open Lib "dozova.dll" (ByVal owner As LongPtr, ByVal caption As String, ByVal flags As Long, ByVal filter As String, ByVal start_in_favorites As Long, ByVal initial_dir As String, ByVal file_buffer_size As Long, ByVal file_buffer As String, ByVal sort_order As Long) As Long
        Public Declare PtrSafe Function browse_folder Lib "dozova.dll" (ByVal owner As LongPtr, ByVal caption As String, ByVal path As String) As Long
        Public Declare PtrSafe Function is_a_directory Lib "dozova.dll" (ByVal path As String) As Long
        Public Declare PtrSafe Function is_a_file Lib "dozova.dll" (ByVal path As String) As Long
        Public Declare PtrSafe Function is_uppercase Lib "dozova.dll" (ByVal character As Long) As Long
        Public Declare PtrSafe Function is_lowercase Lib "dozova.dll" (ByVal character As Long) As Long
        Public Declare PtrSafe Function is_mixed_case Lib "dozova.dll" (ByVal first As Long, ByVal second As Long) As Long
        Public Declare PtrSafe Function decimal_pt Lib "dozova.dll" (ByVal buffer As String, ByVal buffer_size As Long) As Long
        Public Declare PtrSafe Function get_kiv_settings_double Lib "dozova.dll" (ByVal value_name As String, ByVal default_value As Double) As Double
        Public Declare PtrSafe Function put_kiv_settings_double Lib "dozova.dll" (ByVal value_name As String, ByVal value As Double) As Long
    #End If
#Else
    ' VB6 and VBA before Office 2010: 32-bit only.
    Public Declare Function dozova_version Lib "dozova.dll" (ByVal buffer As String, ByVal buffer_size As Long) As Long
    Public Declare Function favorites_path Lib "dozova.dll" (ByVal owner As Long, ByVal caption As String, ByVal path As String) As Long
    Public Declare Function commdlg_open Lib "dozova.dll" (ByVal owner As Long, ByVal caption As String, ByVal flags As Long, ByVal filter As String, ByVal start_in_favorites As Long, ByVal initial_dir As String, ByVal file_buffer_size As Long, ByVal file_buffer As String, ByVal sort_order As Long) As Long
    Public Declare Function browse_folder Lib "dozova.dll" (ByVal owner As Long, ByVal caption As String, ByVal path As String) As Long
    Public Declare Function is_a_directory Lib "dozova.dll" (ByVal path As String) As Long
    Public Declare Function is_a_file Lib "dozova.dll" (ByVal path As String) As Long
    Public Declare Function is_uppercase Lib "dozova.dll" (ByVal character As Long) As Long
    Public Declare Function is_lowercase Lib "dozova.dll" (ByVal character As Long) As Long
    Public Declare Function is_mixed_case Lib "dozova.dll" (ByVal first As Long, ByVal second As Long) As Long
    Public Declare Function decimal_pt Lib "dozova.dll" (ByVal buffer As String, ByVal buffer_size As Long) As Long
    Public Declare Function get_kiv_settings_double Lib "dozova.dll" (ByVal value_name As String, ByVal default_value As Double) As Double
    Public Declare Function put_kiv_settings_double Lib "dozova.dll" (ByVal value_name As String, ByVal value As Double) As Long
#End If

' The text up to its first NUL.
Private Function UpToNul(ByVal text As String) As String
    Dim n As Long
    n = InStr(text, vbNullChar)
    If n > 0 Then UpToNul = Left$(text, n - 1) Else UpToNul = text
End Function

' "1.05"
Public Function DozovaVersion() As String
    Dim buffer As String
    buffer = String$(16, vbNullChar)
    dozova_version buffer, Len(buffer)
    DozovaVersion = UpToNul(buffer)
End Function

' The file-open dialog. Returns the full paths of the chosen files (sorted as
' sortOrder says for a multi-selection), or an empty array when the user
' cancelled or the dialog failed (the user has then seen an error box).
#If VBA7 Then
Public Function OpenFiles(ByVal owner As LongPtr, ByVal caption As String, ByVal filter As String, _
                          Optional ByVal initialDir As String = "", Optional ByVal multiSelect As Boolean = True, _
                          Optional ByVal sortOrder As Long = DOZOVA_SORT_ASCENDING, _
                          Optional ByVal inFavorites As Boolean = False) As String()
#Else
Public Function OpenFiles(ByVal owner As Long, ByVal caption As String, ByVal filter As String, _
                          Optional ByVal initialDir As String = "", Optional ByVal multiSelect As Boolean = True, _
                          Optional ByVal sortOrder As Long = DOZOVA_SORT_ASCENDING, _
                          Optional ByVal inFavorites As Boolean = False) As String()
#End If
    Dim flags As Long, buffer As String, parts() As String, result() As String
    Dim count As Long, i As Long, folder As String
    flags = OFN_EXPLORER Or OFN_FILEMUSTEXIST Or OFN_HIDEREADONLY
    If multiSelect Then flags = flags Or OFN_ALLOWMULTISELECT
    buffer = String$(65536, vbNullChar)
    If commdlg_open(owner, caption, flags, filter, IIf(inFavorites, 1, 0), initialDir, Len(buffer), buffer, sortOrder) = 0 Then
        OpenFiles = Split(vbNullString)
        Exit Function
    End If
    ' Folder NUL name NUL name NUL NUL, or one full path.
    parts = Split(Left$(buffer, InStr(buffer, vbNullChar & vbNullChar) - 1), vbNullChar)
    If UBound(parts) = 0 Then
        OpenFiles = parts
        Exit Function
    End If
    folder = parts(0)
    If Right$(folder, 1) <> "\" Then folder = folder & "\"
    count = UBound(parts)
    ReDim result(0 To count - 1)
    For i = 1 To count
        result(i - 1) = folder & parts(i)
    Next i
    OpenFiles = result
End Function

' The chosen folder, or "" when the user cancelled.
#If VBA7 Then
Public Function BrowseForFolder(ByVal owner As LongPtr, ByVal caption As String) As String
#Else
Public Function BrowseForFolder(ByVal owner As Long, ByVal caption As String) As String
#End If
    Dim path As String
    path = String$(MAX_PATH, vbNullChar)
    If browse_folder(owner, caption, path) <> 0 Then BrowseForFolder = UpToNul(path)
End Function

' The user's Favorites folder, or "" after an error box.
#If VBA7 Then
Public Function FavoritesFolder(ByVal owner As LongPtr, ByVal caption As String) As String
#Else
Public Function FavoritesFolder(ByVal owner As Long, ByVal caption As String) As String
#End If
    Dim path As String
    path = String$(MAX_PATH, vbNullChar)
    If favorites_path(owner, caption, path) <> 0 Then FavoritesFolder = UpToNul(path)
End Function

' The user's decimal separator, such as "." or ",".
Public Function DecimalSeparator() As String
    Dim buffer As String
    buffer = String$(8, vbNullChar)
    If decimal_pt(buffer, Len(buffer)) > 0 Then DecimalSeparator = UpToNul(buffer)
End Function

Public Function IsDirectory(ByVal path As String) As Boolean
    IsDirectory = is_a_directory(path) <> 0
End Function

Public Function IsFile(ByVal path As String) As Boolean
    IsFile = is_a_file(path) <> 0
End Function

' True when the setting was stored.
Public Function SaveNumber(ByVal name As String, ByVal value As Double) As Boolean
    SaveNumber = put_kiv_settings_double(name, value) = -1
End Function

Public Function LoadNumber(ByVal name As String, ByVal defaultValue As Double) As Double
    LoadNumber = get_kiv_settings_double(name, defaultValue)
End Function
