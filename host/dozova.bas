Attribute VB_Name = "dozova"
' dozova.dll and dozova64.dll for Visual Basic hosts: VB6, and VBA in 32-bit
' and 64-bit Office. The same module serves all three: under VBA7 the
' declarations are PtrSafe and the window handles LongPtr, and under Win64
' they name dozova64.dll. VB passes an ANSI copy of a ByVal String to a DLL,
' in which a name outside the user's code page is lost; the helpers below
' call the UTF-16 companions (the _w exports) with StrPtr instead, so that
' every name comes back whole. In 32-bit hosts every export is stdcall, and
' each declaration pushes exactly the argument bytes the export removes: a
' ByVal Long, LongPtr or String 4 bytes, a ByVal Double 8. In 64-bit Office a
' LongPtr and a String are 8 bytes.
'
' The library must be found when the first call is made: beside the program,
' on the PATH, or loaded beforehand with LoadDozova(folder), which the VB6
' IDE (whose program is VB6.EXE) and Office documents (EXCEL.EXE) need.
' What is public here is an export under its own name, a DOZOVA_ constant or
' one of the helpers below, so that it meets no name of another module.
Option Explicit

Public Const DOZOVA_OFN_READONLY As Long = &H1
Public Const DOZOVA_OFN_OVERWRITEPROMPT As Long = &H2
Public Const DOZOVA_OFN_HIDEREADONLY As Long = &H4
Public Const DOZOVA_OFN_NOCHANGEDIR As Long = &H8
Public Const DOZOVA_OFN_ALLOWMULTISELECT As Long = &H200
Public Const DOZOVA_OFN_PATHMUSTEXIST As Long = &H800
Public Const DOZOVA_OFN_FILEMUSTEXIST As Long = &H1000
Public Const DOZOVA_OFN_EXPLORER As Long = &H80000

Public Const DOZOVA_SORT_ASCENDING As Long = 0
Public Const DOZOVA_SORT_DESCENDING As Long = 1
Public Const DOZOVA_SORT_NONE As Long = 2

' OpenFiles' option bits when none are given.
Public Const DOZOVA_OPEN_FLAGS As Long = DOZOVA_OFN_FILEMUSTEXIST Or DOZOVA_OFN_HIDEREADONLY
' DozovaSaveFile's: ask before replacing a file, in a folder that exists.
Public Const DOZOVA_SAVE_FLAGS As Long = DOZOVA_OFN_OVERWRITEPROMPT Or DOZOVA_OFN_PATHMUSTEXIST Or DOZOVA_OFN_HIDEREADONLY

' The colour chooser's option bits.
Public Const DOZOVA_CC_FULLOPEN As Long = &H2
Public Const DOZOVA_CC_PREVENTFULLOPEN As Long = &H4
Public Const DOZOVA_CC_SOLIDCOLOR As Long = &H80
Public Const DOZOVA_CC_ANYCOLOR As Long = &H100

Private Const MAX_PATH As Long = 260

#If VBA7 Then
    ' Office 2010 and later: PtrSafe, and LongPtr for the window handles.
    Private Declare PtrSafe Function LoadLibraryW Lib "kernel32" (ByVal path As LongPtr) As LongPtr
    #If Win64 Then
        ' 64-bit Office loads the 64-bit companion.
        Private Const DOZOVA_FILE As String = "dozova64.dll"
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
        ' The UTF-16 companions: texts passed as ByVal StrPtr(s), so that VB
        ' hands over its own string and no ANSI copy.
        Public Declare PtrSafe Function browse_folder_w Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal caption As LongPtr, ByVal path As LongPtr) As Long
        Public Declare PtrSafe Function commdlg_open_w Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal caption As LongPtr, ByVal flags As Long, ByVal filter As LongPtr, ByVal start_in_favorites As Long, ByVal initial_dir As LongPtr, ByVal file_buffer_size As Long, ByVal file_buffer As LongPtr, ByVal sort_order As Long) As Long
        Public Declare PtrSafe Function decimal_pt_w Lib "dozova64.dll" (ByVal buffer As LongPtr, ByVal buffer_size As Long) As Long
        Public Declare PtrSafe Function favorites_path_w Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal caption As LongPtr, ByVal path As LongPtr) As Long
        Public Declare PtrSafe Function get_kiv_settings_double_w Lib "dozova64.dll" (ByVal value_name As LongPtr, ByVal default_value As Double) As Double
        Public Declare PtrSafe Function is_a_directory_w Lib "dozova64.dll" (ByVal path As LongPtr) As Long
        Public Declare PtrSafe Function is_a_file_w Lib "dozova64.dll" (ByVal path As LongPtr) As Long
        Public Declare PtrSafe Function put_kiv_settings_double_w Lib "dozova64.dll" (ByVal value_name As LongPtr, ByVal value As Double) As Long
        ' The save dialog, the colour chooser and the folder picker.
        Public Declare PtrSafe Function choose_color Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal caption As String, ByVal flags As Long, ByRef color As Long) As Long
        Public Declare PtrSafe Function commdlg_save Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal caption As String, ByVal flags As Long, ByVal filter As String, ByVal start_in_favorites As Long, ByVal initial_dir As String, ByVal default_extension As String, ByVal file_buffer_size As Long, ByVal file_buffer As String) As Long
        Public Declare PtrSafe Function commdlg_save_w Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal caption As LongPtr, ByVal flags As Long, ByVal filter As LongPtr, ByVal start_in_favorites As Long, ByVal initial_dir As LongPtr, ByVal default_extension As LongPtr, ByVal file_buffer_size As Long, ByVal file_buffer As LongPtr) As Long
        Public Declare PtrSafe Function pick_folder Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal caption As String, ByVal start_folder As String, ByVal path As String, ByVal path_size As Long) As Long
        Public Declare PtrSafe Function pick_folder_w Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal caption As LongPtr, ByVal start_folder As LongPtr, ByVal path As LongPtr, ByVal path_size As Long) As Long
    #Else
        Private Const DOZOVA_FILE As String = "dozova.dll"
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
        ' The UTF-16 companions: texts passed as ByVal StrPtr(s), so that VB
        ' hands over its own string and no ANSI copy.
        Public Declare PtrSafe Function browse_folder_w Lib "dozova.dll" (ByVal owner As LongPtr, ByVal caption As LongPtr, ByVal path As LongPtr) As Long
        Public Declare PtrSafe Function commdlg_open_w Lib "dozova.dll" (ByVal owner As LongPtr, ByVal caption As LongPtr, ByVal flags As Long, ByVal filter As LongPtr, ByVal start_in_favorites As Long, ByVal initial_dir As LongPtr, ByVal file_buffer_size As Long, ByVal file_buffer As LongPtr, ByVal sort_order As Long) As Long
        Public Declare PtrSafe Function decimal_pt_w Lib "dozova.dll" (ByVal buffer As LongPtr, ByVal buffer_size As Long) As Long
        Public Declare PtrSafe Function favorites_path_w Lib "dozova.dll" (ByVal owner As LongPtr, ByVal caption As LongPtr, ByVal path As LongPtr) As Long
        Public Declare PtrSafe Function get_kiv_settings_double_w Lib "dozova.dll" (ByVal value_name As LongPtr, ByVal default_value As Double) As Double
        Public Declare PtrSafe Function is_a_directory_w Lib "dozova.dll" (ByVal path As LongPtr) As Long
        Public Declare PtrSafe Function is_a_file_w Lib "dozova.dll" (ByVal path As LongPtr) As Long
        Public Declare PtrSafe Function put_kiv_settings_double_w Lib "dozova.dll" (ByVal value_name As LongPtr, ByVal value As Double) As Long
        ' The save dialog, the colour chooser and the folder picker.
        Public Declare PtrSafe Function choose_color Lib "dozova.dll" (ByVal owner As LongPtr, ByVal caption As String, ByVal flags As Long, ByRef color As Long) As Long
        Public Declare PtrSafe Function commdlg_save Lib "dozova.dll" (ByVal owner As LongPtr, ByVal caption As String, ByVal flags As Long, ByVal filter As String, ByVal start_in_favorites As Long, ByVal initial_dir As String, ByVal default_extension As String, ByVal file_buffer_size As Long, ByVal file_buffer As String) As Long
        Public Declare PtrSafe Function commdlg_save_w Lib "dozova.dll" (ByVal owner As LongPtr, ByVal caption As LongPtr, ByVal flags As Long, ByVal filter As LongPtr, ByVal start_in_favorites As Long, ByVal initial_dir As LongPtr, ByVal default_extension As LongPtr, ByVal file_buffer_size As Long, ByVal file_buffer As LongPtr) As Long
        Public Declare PtrSafe Function pick_folder Lib "dozova.dll" (ByVal owner As LongPtr, ByVal caption As String, ByVal start_folder As String, ByVal path As String, ByVal path_size As Long) As Long
        Public Declare PtrSafe Function pick_folder_w Lib "dozova.dll" (ByVal owner As LongPtr, ByVal caption As LongPtr, ByVal start_folder As LongPtr, ByVal path As LongPtr, ByVal path_size As Long) As Long
    #End If
#Else
    ' VB6 and VBA before Office 2010: 32-bit only.
    Private Declare Function LoadLibraryW Lib "kernel32" (ByVal path As Long) As Long
    Private Const DOZOVA_FILE As String = "dozova.dll"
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
    ' The UTF-16 companions: texts passed as ByVal StrPtr(s), so that VB
    ' hands over its own string and no ANSI copy.
    Public Declare Function browse_folder_w Lib "dozova.dll" (ByVal owner As Long, ByVal caption As Long, ByVal path As Long) As Long
    Public Declare Function commdlg_open_w Lib "dozova.dll" (ByVal owner As Long, ByVal caption As Long, ByVal flags As Long, ByVal filter As Long, ByVal start_in_favorites As Long, ByVal initial_dir As Long, ByVal file_buffer_size As Long, ByVal file_buffer As Long, ByVal sort_order As Long) As Long
    Public Declare Function decimal_pt_w Lib "dozova.dll" (ByVal buffer As Long, ByVal buffer_size As Long) As Long
    Public Declare Function favorites_path_w Lib "dozova.dll" (ByVal owner As Long, ByVal caption As Long, ByVal path As Long) As Long
    Public Declare Function get_kiv_settings_double_w Lib "dozova.dll" (ByVal value_name As Long, ByVal default_value As Double) As Double
    Public Declare Function is_a_directory_w Lib "dozova.dll" (ByVal path As Long) As Long
    Public Declare Function is_a_file_w Lib "dozova.dll" (ByVal path As Long) As Long
    Public Declare Function put_kiv_settings_double_w Lib "dozova.dll" (ByVal value_name As Long, ByVal value As Double) As Long
    ' The save dialog, the colour chooser and the folder picker.
    Public Declare Function choose_color Lib "dozova.dll" (ByVal owner As Long, ByVal caption As String, ByVal flags As Long, ByRef color As Long) As Long
    Public Declare Function commdlg_save Lib "dozova.dll" (ByVal owner As Long, ByVal caption As String, ByVal flags As Long, ByVal filter As String, ByVal start_in_favorites As Long, ByVal initial_dir As String, ByVal default_extension As String, ByVal file_buffer_size As Long, ByVal file_buffer As String) As Long
    Public Declare Function commdlg_save_w Lib "dozova.dll" (ByVal owner As Long, ByVal caption As Long, ByVal flags As Long, ByVal filter As Long, ByVal start_in_favorites As Long, ByVal initial_dir As Long, ByVal default_extension As Long, ByVal file_buffer_size As Long, ByVal file_buffer As Long) As Long
    Public Declare Function pick_folder Lib "dozova.dll" (ByVal owner As Long, ByVal caption As String, ByVal start_folder As String, ByVal path As String, ByVal path_size As Long) As Long
    Public Declare Function pick_folder_w Lib "dozova.dll" (ByVal owner As Long, ByVal caption As Long, ByVal start_folder As Long, ByVal path As Long, ByVal path_size As Long) As Long
#End If

' The text up to its first NUL.
Private Function UpToNul(ByVal text As String) As String
    Dim n As Long
    n = InStr(text, vbNullChar)
    If n > 0 Then UpToNul = Left$(text, n - 1) Else UpToNul = text
End Function

' Loads the library from folder (App.Path in VB6, ThisWorkbook.Path in Excel)
' by its full path, so that the declarations above find it there. Call it
' once, before the first call of the library; True when it is loaded.
Public Function LoadDozova(ByVal folder As String) As Boolean
    If Len(folder) > 0 And Right$(folder, 1) <> "\" Then folder = folder & "\"
    LoadDozova = LoadLibraryW(StrPtr(folder & DOZOVA_FILE)) <> 0
End Function

' The version text, "1.05".
Public Function DozovaVersion() As String
    Dim buffer As String
    buffer = String$(16, vbNullChar)
    dozova_version buffer, Len(buffer)
    DozovaVersion = UpToNul(buffer)
End Function

' The file-open dialog. Returns the full paths of the chosen files (sorted as
' sortOrder says for a multi-selection), or an empty array (UBound -1) when
' the user cancelled or the dialog failed; after a failure the user has seen
' its error box. flags are added to OFN_EXPLORER, which the result's parsing
' needs; the dialog changes the host's current directory to where the user
' browsed unless they hold DOZOVA_OFN_NOCHANGEDIR. bufferSize is the
' characters the answer may take; a multi-selection that needs more fails.
#If VBA7 Then
Public Function OpenFiles(ByVal owner As LongPtr, ByVal caption As String, ByVal filter As String, _
                          Optional ByVal initialDir As String = "", Optional ByVal multiSelect As Boolean = True, _
                          Optional ByVal sortOrder As Long = DOZOVA_SORT_ASCENDING, _
                          Optional ByVal inFavorites As Boolean = False, _
                          Optional ByVal bufferSize As Long = 65536, _
                          Optional ByVal flags As Long = DOZOVA_OPEN_FLAGS) As String()
#Else
Public Function OpenFiles(ByVal owner As Long, ByVal caption As String, ByVal filter As String, _
                          Optional ByVal initialDir As String = "", Optional ByVal multiSelect As Boolean = True, _
                          Optional ByVal sortOrder As Long = DOZOVA_SORT_ASCENDING, _
                          Optional ByVal inFavorites As Boolean = False, _
                          Optional ByVal bufferSize As Long = 65536, _
                          Optional ByVal flags As Long = DOZOVA_OPEN_FLAGS) As String()
#End If
    Dim buffer As String, parts() As String, result() As String
    Dim count As Long, i As Long, folder As String
    flags = flags Or DOZOVA_OFN_EXPLORER
    If multiSelect Then flags = flags Or DOZOVA_OFN_ALLOWMULTISELECT
    ' One character more than the dialog may use, so that a NUL always follows.
    buffer = String$(bufferSize + 1, vbNullChar)
    If commdlg_open_w(owner, StrPtr(caption), flags, StrPtr(filter), IIf(inFavorites, 1, 0), StrPtr(initialDir), _
                      bufferSize, StrPtr(buffer), sortOrder) = 0 Then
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

' The chosen folder, or "" when the user cancelled or after an error box.
#If VBA7 Then
Public Function BrowseForFolder(ByVal owner As LongPtr, ByVal caption As String) As String
#Else
Public Function BrowseForFolder(ByVal owner As Long, ByVal caption As String) As String
#End If
    Dim path As String
    path = String$(MAX_PATH, vbNullChar)
    If browse_folder_w(owner, StrPtr(caption), StrPtr(path)) <> 0 Then BrowseForFolder = UpToNul(path)
End Function

' The user's Favorites folder, or "" after an error box.
#If VBA7 Then
Public Function FavoritesFolder(ByVal owner As LongPtr, ByVal caption As String) As String
#Else
Public Function FavoritesFolder(ByVal owner As Long, ByVal caption As String) As String
#End If
    Dim path As String
    path = String$(MAX_PATH, vbNullChar)
    If favorites_path_w(owner, StrPtr(caption), StrPtr(path)) <> 0 Then FavoritesFolder = UpToNul(path)
End Function

' The user's decimal separator, such as "." or ",".
Public Function DecimalSeparator() As String
    Dim buffer As String
    buffer = String$(8, vbNullChar)
    If decimal_pt_w(StrPtr(buffer), Len(buffer)) > 0 Then DecimalSeparator = UpToNul(buffer)
End Function

Public Function IsDirectory(ByVal path As String) As Boolean
    IsDirectory = is_a_directory_w(StrPtr(path)) <> 0
End Function

Public Function IsFile(ByVal path As String) As Boolean
    IsFile = is_a_file_w(StrPtr(path)) <> 0
End Function

' True when the setting was stored.
Public Function SaveNumber(ByVal name As String, ByVal value As Double) As Boolean
    SaveNumber = put_kiv_settings_double_w(StrPtr(name), value) = -1
End Function

Public Function LoadNumber(ByVal name As String, ByVal defaultValue As Double) As Double
    LoadNumber = get_kiv_settings_double_w(StrPtr(name), defaultValue)
End Function

' The save dialog. Returns the chosen full path, or "" when the user
' cancelled or the dialog failed (after its error box). suggestedName is the
' file name proposed to the user; defaultExtension ("txt", without the full
' stop) is added when the user types none. flags are added to
' DOZOVA_OFN_EXPLORER; by default DOZOVA_SAVE_FLAGS, which asks before a file
' is replaced. bufferSize is the characters the path may take.
#If VBA7 Then
Public Function DozovaSaveFile(ByVal owner As LongPtr, ByVal caption As String, ByVal filter As String, _
                               Optional ByVal suggestedName As String = "", _
                               Optional ByVal defaultExtension As String = "", _
                               Optional ByVal initialDir As String = "", _
                               Optional ByVal flags As Long = DOZOVA_SAVE_FLAGS, _
                               Optional ByVal bufferSize As Long = 32768) As String
    Dim extension As LongPtr
#Else
Public Function DozovaSaveFile(ByVal owner As Long, ByVal caption As String, ByVal filter As String, _
                               Optional ByVal suggestedName As String = "", _
                               Optional ByVal defaultExtension As String = "", _
                               Optional ByVal initialDir As String = "", _
                               Optional ByVal flags As Long = DOZOVA_SAVE_FLAGS, _
                               Optional ByVal bufferSize As Long = 32768) As String
    Dim extension As Long
#End If
    Dim buffer As String
    If Len(suggestedName) >= bufferSize Then suggestedName = ""
    If Len(defaultExtension) > 0 Then extension = StrPtr(defaultExtension)
    buffer = suggestedName & String$(bufferSize + 1 - Len(suggestedName), vbNullChar)
    If commdlg_save_w(owner, StrPtr(caption), flags Or DOZOVA_OFN_EXPLORER, StrPtr(filter), 0, StrPtr(initialDir), _
                      extension, bufferSize, StrPtr(buffer)) <> 0 Then DozovaSaveFile = UpToNul(buffer)
End Function

' The colour chooser, starting at chosenColor (an RGB value, as RGB(r, g, b)
' gives). True with the user's colour in chosenColor; False, chosenColor as it
' was, when the user cancelled or after the error box. The custom colours the
' user mixes are there at the next call.
#If VBA7 Then
Public Function DozovaChooseColor(ByVal owner As LongPtr, ByVal caption As String, ByRef chosenColor As Long, _
                                  Optional ByVal flags As Long = 0) As Boolean
#Else
Public Function DozovaChooseColor(ByVal owner As Long, ByVal caption As String, ByRef chosenColor As Long, _
                                  Optional ByVal flags As Long = 0) As Boolean
#End If
    DozovaChooseColor = choose_color(owner, caption, flags, chosenColor) <> 0
End Function

' The folder picker, in which the user can also type or paste a path,
' started in startFolder ("" or a folder that does not exist: where the
' dialog would start). Returns the chosen folder, or "" when the user
' cancelled or after an error box.
#If VBA7 Then
Public Function DozovaPickFolder(ByVal owner As LongPtr, ByVal caption As String, _
                                 Optional ByVal startFolder As String = "") As String
#Else
Public Function DozovaPickFolder(ByVal owner As Long, ByVal caption As String, _
                                 Optional ByVal startFolder As String = "") As String
#End If
    Dim folder As String
    folder = String$(32768, vbNullChar)
    If pick_folder_w(owner, StrPtr(caption), StrPtr(startFolder), StrPtr(folder), Len(folder)) <> 0 Then
        DozovaPickFolder = UpToNul(folder)
    End If
End Function
